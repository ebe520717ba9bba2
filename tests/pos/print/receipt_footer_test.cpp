/*
 * Exercises of_print_footer, which builds the receipt footer as one string and sends it to the
 * printer port in a single call. The footer is built in this order: the footer lines split at
 * "~n", an optional right-aligned information line, the "emptyline" feeds and the model's cut
 * code, with the array form's line feed last. Each test sets the n_func fields and the "pos" keys
 * through the fixture, calls the method, then compares the recorded port calls byte for byte. A
 * table of models checks the cut codes, and a parameterised suite on a plain text model checks how
 * the block is assembled.
 */
#include "tests/pos/print/receipt_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using print_test::bytes;
using print_test::receipt_fixture;
using print_test::sp;
using calls = std::vector<std::string>;

const std::string LF = "\n";
// These two codes enclose each run of Chinese text for models that use Chinese mode, while the
// padding around the text stays outside them.
const std::string FS_ON = bytes({0x1C, 0x26});
const std::string FS_OFF = bytes({0x1C, 0x2E});

// Empty footer, no information line, "emptyline" 0: only the cut code and
// the array form's line feed reach the printer.
struct cut_row {
  std::string model;
  std::string cut;
};

// Model names are matched exactly. Models listed with an empty cut, and any name not listed, send
// no cut code even when gs_cut is "1".
std::vector<cut_row> cut_codes() {
  const std::string esc_i = bytes({0x1B, 0x69});
  const std::string gs_v_b = bytes({0x1D, 0x56, 0x42});
  return {
      {"IBM 4614(SureOne)系列", bytes({0x1B, 0x64, 0x31})},
      {"Epson TM300兼容针打", esc_i},
      {"IBM 4610-TF7", esc_i},
      {"Epson TM-U200兼容针打(黑标)", esc_i},
      {"SEIKO LTP2342兼容热敏", esc_i},
      {"博施-160K热敏并口", esc_i},
      {"北洋BTP-2002CP热敏", gs_v_b},
      {"Epson TM-88III", gs_v_b},
      {"Posiflex PP4000", bytes({0x1D, 0x56, 0x31, 0x0A})},
      {"TP POS58热敏", ""},
      {"RP-POS58NS-S热敏串口", ""},
      {"RP-POS58NS-P热敏并口", ""},
      {"TP 100针打", ""},
      {"Posiflex PP3000", ""},
      {"通用文本打印机", ""},
      {"中崎AB-58K热敏", ""},
      {"Epson TM-U220", ""},
      {"WINCOR TM80 热敏", ""},
      {"Unknown printer", ""},
  };
}

TEST_F(receipt_fixture, CutCodeOfEveryModelAndGsCut) {
  set_pos_key("emptyline", "0");
  for (const auto& row : cut_codes()) {
    func.gs_printertype = row.model;
    // Only "1" sends the cut code. "0" and an empty setting both leave nothing but the final line
    // feed.
    for (const std::string cut : {"1", "0", ""}) {
      recorder->clear();
      func.gs_cut = cut;
      func.of_print_footer(true);
      const std::string expected = (cut == "1" ? row.cut : "") + LF;
      EXPECT_EQ(port_calls(), calls{expected}) << row.model << " gs_cut " << cut;
    }
  }
}

TEST_F(receipt_fixture, ModelNoneSendsNoFooter) {
  func.gs_printertype = "NONE";
  func.gs_footer = "Thanks";
  func.of_print_footer(true);
  // "NONE" sends nothing at all, not even the line feed that every other model ends with.
  EXPECT_TRUE(recorder->events().empty());
}

TEST_F(receipt_fixture, TwoLineFooterInChineseModeWithDefaultFeed) {
  func.gs_printertype = "Epson TM300兼容针打";
  func.gs_footer = "谢谢光临~n欢迎再来";
  func.gi_emptyline = 6;  // not used: the footer reads "emptyline" itself, default 5
  func.of_print_footer(true);

  // Each line starts with a line feed and is padded to width 42. The four characters count as
  // eight columns, so (42 − 8) / 2 = 17 blanks go on each side, and the default "emptyline" of 5
  // is followed by the cut code.
  const std::string expected = LF + sp(17) + FS_ON + "谢谢光临" + FS_OFF + sp(17) +  //
                               LF + sp(17) + FS_ON + "欢迎再来" + FS_OFF + sp(17) +  //
                               std::string(5, '\n') + bytes({0x1B, 0x69}) + LF;
  EXPECT_EQ(port_calls(), calls{expected});
}

TEST_F(receipt_fixture, ByteExactFootersOfTwoThermalModels) {
  func.gs_footinfo = "   ";  // blank: no information line
  set_pos_key("emptyline", "0");
  func.gs_printertype = "北洋BTP-2002CP热敏";
  // The recorder is not cleared between the two calls, so both footers are recorded in order.
  // "emptyline" is read again at each call: no feed for the first call and two for the second.
  func.of_print_footer(true);
  set_pos_key("emptyline", "2");
  func.gs_printertype = "Posiflex PP4000";
  func.of_print_footer(true);

  // The second model's cut code ends in its own 0x0A, so its footer ends with two of them.
  EXPECT_EQ(port_calls(), (calls{bytes({0x1D, 0x56, 0x42, 0x0A}),
                                 bytes({0x0A, 0x0A, 0x1D, 0x56, 0x31, 0x0A, 0x0A})}));
}

struct footer_case {
  const char* what;
  std::string footer;
  // Passed through unchanged so that a null flag can be tested as well as false.
  std::optional<bool> flag;
  std::string footinfo;
  int16_t width;
  // nullopt leaves the "emptyline" key unset.
  std::optional<std::string> emptyline;
  std::string expected;  // before the array form's final line feed
};

void PrintTo(const footer_case& c, std::ostream* os) { *os << c.what; }

class FooterBlock : public receipt_fixture, public ::testing::WithParamInterface<footer_case> {};

// A model without cut code and without Chinese mode shows the block as built.
TEST_P(FooterBlock, Bytes) {
  const footer_case& c = GetParam();
  func.gs_printertype = "通用文本打印机";
  func.gs_footer = c.footer;
  func.gs_footinfo = c.footinfo;
  func.gi_prt_len = c.width;
  if (c.emptyline) set_pos_key("emptyline", *c.emptyline);
  func.of_print_footer(c.flag);
  EXPECT_EQ(port_calls(), calls{c.expected + LF}) << c.what;
}

// With "Thanks" in width 10 there are 4 blanks left over, split 2 and 2. With "A" in width 4 there
// are 3, split 1 before and 2 after, so an odd blank goes to the right. Only "~n" splits lines,
// and a trailing separator adds an empty padded line. A false or null flag drops the footer lines
// but not a non-blank information line: " x " in width 6 gets 3 blanks before it. Feeds default to
// 5 when the key is absent and drop to none unless the value is a whole number.
INSTANTIATE_TEST_SUITE_P(
    Cases, FooterBlock,
    ::testing::Values(
        footer_case{"one line", "Thanks", true, "", 10, "0", LF + "  Thanks  "},
        footer_case{"separator at the end", "A~n", true, "", 4, "0", LF + " A  " + LF + sp(4)},
        footer_case{"two separators only", "~n~n", true, "", 3, "0", LF + sp(3) + LF + sp(3) + LF + sp(3)},
        footer_case{"real line feed is not a separator", "A\nB", true, "", 5, "0", LF + " A\nB "},
        footer_case{"tilde without n", "A~B", true, "", 5, "0", LF + " A~B "},
        footer_case{"flag false", "Thanks", false, "", 10, "0", ""},
        footer_case{"flag null", "Thanks", std::nullopt, "", 10, "0", ""},
        footer_case{"information line right-aligned", "", true, "Tel 88", 10, "0", LF + "    Tel 88"},
        footer_case{"information line keeps its blanks", "", false, " x ", 6, "0", LF + "    x "},
        footer_case{"blank information line", "", true, "    ", 10, "0", ""},
        footer_case{"width 0 shrinks lines to line feeds", "A~nB", true, "X", 0, "0", LF + LF + LF},
        footer_case{"emptyline absent", "", true, "", 10, std::nullopt, std::string(5, '\n')},
        footer_case{"emptyline 2", "", true, "", 10, "2", LF + LF},
        footer_case{"emptyline not a number", "", true, "", 10, "abc", ""},
        footer_case{"emptyline negative", "", true, "", 10, "-3", ""},
        footer_case{"emptyline not a whole number", "", true, "", 10, "2.5", ""},
        footer_case{"all parts", "A~nB", true, "I", 3, "1", LF + " A " + LF + " B " + LF + "  I" + LF}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
