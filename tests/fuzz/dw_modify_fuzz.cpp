// Data window syntax: any text given to Modify, or loaded as a report's
// source, ends without harm; a failing Modify names where it failed; and any
// code page 936 text escaped for a quoted value comes back whole through a
// statement.
#include <string>

#include "platform/pb/dw_syntax.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/report_model.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const char* const kReport =
    "table(column=(type=decimal(2) name=amount) column=(type=char(20) name=item))\n"
    "text(band=header text=\"Amount\" name=amount_t x=\"9\" visible=\"1\")\n"
    "column(band=detail id=1 tabsequence=10 format=\"0.00\" name=amount visible=\"1\" tag=\"MONEY\")\n"
    "column(band=detail id=2 tabsequence=20 name=item visible=\"1\")\n"
    "compute(band=summary expression=\"amount*0.85\" format=\"0.00\" name=scaled visible=\"1\")\n";

void modify_a_report(const std::string& statements) {
  pb::report_model report;
  fuzz::check(report.load_source(kReport).empty(), "base report loads");
  const int32_t row = report.rows().InsertRow(0);
  report.rows().SetItem(row, "amount", 12.5);
  const std::string reply = report.Modify(statements);
  fuzz::check(reply.empty() || reply.rfind("Line ", 0) == 0, "a failure names its place");
  report.Describe("datawindow.objects");
  report.Describe(statements);
  report.display_text(row, "scaled");
}

// Every lead byte is followed by a trail byte: a lone lead byte right before
// a quote would pair with the escape's "~", which no syntax can tell apart.
bool is_whole_cp936(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    if (!pb::is_lead_byte(c)) continue;
    if (i + 1 >= text.size()) return false;
    const auto trail = static_cast<unsigned char>(text[++i]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
  }
  return true;
}

void escaped_text_survives(const std::string& text) {
  pb::report_model report;
  if (!report.load_source(kReport).empty()) return;
  const std::string reply = report.Modify("amount_t.text='" + pb::dw_escape(text) + "'");
  fuzz::check(reply.empty(), "an escaped text makes a valid statement");
  fuzz::check(report.Describe("amount_t.text") == text, "the escaped text reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::as_text(data, size));
  modify_a_report(text);
  pb::report_model loaded;
  loaded.load_source(text);
  if (is_whole_cp936(text)) escaped_text_survives(text);
  return 0;
}
