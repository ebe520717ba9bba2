#include "platform/pb/pbstring.h"
#include "platform/pb/profile.h"
#include "pos/n_func.h"
#include "pos/print/printer_models.h"

#include <cmath>

namespace {

constexpr std::string_view kLineSeparator = "~n";
constexpr int16_t kCentred = 2;
constexpr int16_t kRight = 3;

// "~n" separates the footer's lines; each line goes out centred after a
// line feed, the text after the last separator too (also when it is empty).
std::string footer_lines(n_func& func, const std::string& footer) {
  std::string block;
  size_t start = 0;
  for (size_t pos = footer.find(kLineSeparator); pos != std::string::npos;
       pos = footer.find(kLineSeparator, start)) {
    block += '\n';
    block += func.of_xlen_str(footer.substr(start, pos - start), func.gi_prt_len, kCentred);
    start = pos + kLineSeparator.size();
  }
  block += '\n';
  block += func.of_xlen_str(footer.substr(start), func.gi_prt_len, kCentred);
  return block;
}

std::string information_line(n_func& func) {
  if (pb::Trim(func.gs_footinfo).empty()) return "";
  std::string line(1, '\n');
  line += func.of_xlen_str(func.gs_footinfo, func.gi_prt_len, kRight);
  return line;
}

// Key "emptyline" of section "pos", read on every call (default 5); a value
// that is not a whole number gives no feed lines.
int32_t feed_line_count(const std::string& initfile) {
  const std::string value = pb::ProfileString(initfile, "pos", "emptyline", "5");
  if (!pb::IsNumber(value)) return 0;
  const double number = pb::Double(value);
  if (number != std::trunc(number)) return 0;
  return pb::Integer(value);
}

std::string cut_command(const n_func& func, const receipt::printer_model& model) {
  if (func.gs_cut != "1") return "";
  return std::string(model.cut_code);
}

}  // namespace

void n_func::of_print_footer(std::optional<bool> footer_flag) {
  const int32_t ll_emptyline = feed_line_count(initfile);
  const receipt::printer_model& model = receipt::find_printer_model(gs_printertype);
  std::string block;
  if (!gs_footer.empty() && footer_flag.value_or(false)) block += footer_lines(*this, gs_footer);
  block += information_line(*this);
  block += pb::Fill("\n", ll_emptyline);
  block += cut_command(*this, model);
  of_print(std::vector<std::optional<std::string>>{block});
  if (model.output == receipt::output_path::print_buffer) of_print_win();
}
