/*
 * Checks the text helpers of display_text and the port-name checks of display_port on fixed
 * inputs, without the fixture or the recorder.
 */
#include "pos/display/display_text.h"

#include <gtest/gtest.h>

#include "pos/display/display_port.h"

namespace {

TEST(DisplayText, LengthRuleCountsTrimmedBytes) {
  struct row {
    std::string text;
    bool passes;
  };
  // Length is counted in bytes after trimming. Eleven bytes pass without a point and twelve pass
  // with one, so "123456789012" fails, and six CJK characters exceed the limit.
  const row rows[] = {{"12345678901", true},   {"123456789012", false}, {"123456789.12", true},
                      {"1234567890.12", false}, {"  12.34 ", true},      {"", true},
                      {".", true},              {"      ", true},        {"一二三四五六", false}};
  for (const auto& r : rows) EXPECT_EQ(display_text::passes_length_rule(r.text), r.passes) << r.text;
}

TEST(DisplayText, AmountMapAlignmentAndDigits) {
  EXPECT_EQ(display_text::amount_bytes("-1,234.5 元"), "-1;234.5;;;");
  EXPECT_EQ(display_text::between_blanks("  12 "), "12");
  EXPECT_EQ(display_text::between_blanks("   "), "");
  EXPECT_EQ(display_text::right_aligned("12", 5), "   12");
  // Overlong text keeps its last bytes when right-aligned. When left-aligned it is cut by bytes,
  // which can split a multi-byte character.
  EXPECT_EQ(display_text::right_aligned("123456", 4), "3456");
  EXPECT_EQ(display_text::left_aligned("12", 4), "12  ");
  EXPECT_EQ(display_text::left_aligned("中文", 3), std::string("中文").substr(0, 3));
  EXPECT_EQ(display_text::left_aligned("x", -4), "");
  EXPECT_EQ(display_text::decimal_digits(-1), "-1");
  // lamp_byte clamps to 0..255: 300 gives 255 and -7 gives 0.
  EXPECT_EQ(display_text::lamp_byte(300), static_cast<char>(255));
  EXPECT_EQ(display_text::lamp_byte(-7), 0);
}

TEST(DisplayPort, PortChecks) {
  EXPECT_EQ(display_port::com1_to_6(std::string("com3")), "COM3");
  // com1_to_6 does not trim and stops at COM6; the trimmed and wider checks cover those cases.
  EXPECT_FALSE(display_port::com1_to_6(std::string(" COM1 ")));
  EXPECT_EQ(display_port::com1_to_6_trimmed(std::string(" com1 ")), "COM1");
  EXPECT_FALSE(display_port::com1_to_6(std::string("COM7")));
  EXPECT_EQ(display_port::com1_to_8(std::string("COM7")), "COM7");
  EXPECT_EQ(display_port::com_or_lpt(std::string("lpt2")), "LPT2");
  EXPECT_FALSE(display_port::com1_to_6(std::nullopt));
  EXPECT_FALSE(display_port::com1_to_6(std::string("")));
}

}  // namespace
