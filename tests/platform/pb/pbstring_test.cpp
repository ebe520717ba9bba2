/*
 * Checks the byte-based string helpers against text in code page 936, so the sources must be saved
 * in that code page. Lengths, positions and cuts count bytes from 1; case changes and prefix
 * fitting still keep each two-byte character whole. Out-of-range arguments give empty text or
 * zero, and number conversions wrap to their type's width.
 */
#include "platform/pb/pbstring.h"

#include <gtest/gtest.h>

namespace {

// "丄" is 81 41 in code page 936: its trail byte is the letter "A".
const std::string kTrailA = "丄";

TEST(PbString, CaseChangesLatinLettersOnlyAndSkipsTrailBytes) {
  // If the source is not saved in code page 936, this fails first and the checks below would mean
  // nothing.
  ASSERT_EQ(kTrailA, "\x81\x41");
  EXPECT_EQ(pb::Upper("ab" + kTrailA + "cd服务费z"), "AB" + kTrailA + "CD服务费Z");
  // The trail byte of kTrailA stays "A" because it belongs to the two-byte character, not because
  // it is a letter.
  EXPECT_EQ(pb::Lower(kTrailA + "AB" + kTrailA), kTrailA + "ab" + kTrailA);
  EXPECT_EQ(pb::Lower("COM1"), "com1");
  // A lone lead byte at the end is left as it is.
  EXPECT_EQ(pb::Upper("a\x81"), "A\x81");
  // Names compare the same way.
  EXPECT_TRUE(pb::equal_ignoring_case("Open_Number", "open_NUMBER"));
  // The literal is split so "a" is not read into the hex escape; the trail bytes differ in case,
  // so the texts are not equal.
  EXPECT_FALSE(pb::equal_ignoring_case(kTrailA, "\x81" "a"));
  EXPECT_FALSE(pb::equal_ignoring_case("ab", "abc"));
}

TEST(PbString, TrimRemovesSpacesOnly) {
  EXPECT_EQ(pb::Trim("  a b  "), "a b");
  EXPECT_EQ(pb::LeftTrim("  a  "), "a  ");
  EXPECT_EQ(pb::RightTrim("  a  "), "  a");
  EXPECT_EQ(pb::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(pb::Trim("　中　"), "　中　");  // full-width spaces stay
  EXPECT_EQ(pb::Trim("   "), "");
}

// Positions start at 1: A is byte 1, 服 bytes 2–3, 务 bytes 4–5, B byte 6.
TEST(PbString, LengthsAndPositionsCountBytes) {
  const std::string text = "A服务B";  // A, 2+2 bytes, B
  EXPECT_EQ(pb::Len(text), 6);
  EXPECT_EQ(pb::Left(text, 2), "A\xB7");  // half a character is a byte like any other
  EXPECT_EQ(pb::Right(text, 2), "\xF1" "B");
  EXPECT_EQ(pb::Mid(text, 2, 2), "服");
  EXPECT_EQ(pb::Mid(text, 4), "务B");
  EXPECT_EQ(pb::Pos(text, "B"), 6);
  EXPECT_EQ(pb::Pos(text, "务"), 4);
  // Searching from byte 3 skips the first comma at 2 and finds the one at 4.
  EXPECT_EQ(pb::Pos("a,b,c", ",", 3), 4);
  EXPECT_EQ(pb::LastPos("a,b,c", ","), 4);
}

// For limit 4 on "A服务B": A and 服 take 3 bytes, and 务 would end at byte 5, so 3 is returned.
TEST(PbString, FittingLengthNeverCutsACharacterInTwo) {
  struct Case {
    std::string text;
    size_t limit;
    size_t expected;
  };
  const Case cases[] = {
      {"A服务B", 6, 6},  // all of it
      {"A服务B", 9, 6},
      {"A服务B", 4, 3},  // "务" would not fit whole
      {"A服务B", 2, 1},
      {"A服务B", 0, 0},
      {kTrailA + "x", 1, 0},  // its trail byte is an ASCII letter, yet part of it
      {"ab\x81", 3, 3},       // a lead byte at the very end counts alone
      {"ab\x81", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.limit));
    EXPECT_EQ(pb::fitting_length(c.text, c.limit), c.expected);
  }
}

TEST(PbString, OutOfRangeArgumentsGiveEmptyOrZero) {
  EXPECT_EQ(pb::Left("abc", 10), "abc");
  EXPECT_EQ(pb::Left("abc", -1), "");
  EXPECT_EQ(pb::Right("abc", 0), "");
  EXPECT_EQ(pb::Mid("abc", 4), "");
  // Start 0 gives empty text, as starts count from 1.
  EXPECT_EQ(pb::Mid("abc", 0, 2), "");
  EXPECT_EQ(pb::Mid("abc", 2, 0), "");
  EXPECT_EQ(pb::Pos("abc", "x"), 0);
  EXPECT_EQ(pb::Pos("abc", ""), 0);
  EXPECT_EQ(pb::Pos("abc", "a", 9), 0);
  EXPECT_EQ(pb::Space(-2), "");
  EXPECT_EQ(pb::Fill("", 3), "");
}

TEST(PbString, BuildingText) {
  EXPECT_EQ(pb::Space(3), "   ");
  EXPECT_EQ(pb::Fill("ab", 5), "ababa");
  EXPECT_EQ(pb::Fill("\n", 2), "\n\n");
  EXPECT_EQ(pb::Replace("abcdef", 2, 3, "XY"), "aXYef");
  // A start past the end appends the new text.
  EXPECT_EQ(pb::Replace("abc", 9, 1, "Z"), "abcZ");
  EXPECT_EQ(pb::Char(0), std::string(1, '\0'));
  EXPECT_EQ(pb::Asc("\xB7\xFE"), 0xB7);
}

// Integer keeps 16 bits: 40000 − 65536 = −25536. Long keeps 32 bits: 4294967297 is 2³² + 1, so 1.
// Any text that is not wholly a number gives 0.
TEST(PbString, NumberConversions) {
  struct Case {
    const char* text;
    int16_t integer;
    int32_t long_value;
    double dec;
  };
  const Case cases[] = {
      {"12", 12, 12, 12},       {" -7 ", -7, -7, -7},     {"+3", 3, 3, 3},
      {"2.75", 2, 2, 2.75},     {".5", 0, 0, 0.5},        {"abc", 0, 0, 0},
      {"12abc", 0, 0, 0},       {"", 0, 0, 0},            {"-", 0, 0, 0},
      {"1.2.3", 0, 0, 0},       {"40000", -25536, 40000, 40000},
      {"4294967297", 1, 1, 4294967297.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(pb::Integer(c.text), c.integer);
    EXPECT_EQ(pb::Long(c.text), c.long_value);
    EXPECT_DOUBLE_EQ(pb::Dec(c.text), c.dec);
  }
  EXPECT_TRUE(pb::IsNumber(" 1.5 "));
  EXPECT_FALSE(pb::IsNumber("1e5"));
}

TEST(PbString, NullTextStaysNull) {
  pb::nstring null_text;
  pb::nstring text = "ab";
  // if_value calls the function only when the nstring holds text, and otherwise gives an empty
  // result.
  EXPECT_FALSE(pb::if_value(null_text, pb::Upper).has_value());
  EXPECT_EQ(pb::if_value(text, pb::Upper), "AB");
  EXPECT_FALSE(pb::if_value(null_text, pb::Len).has_value());
}

TEST(PbString, DateFormats) {
  pb::datetime dt{{2024, 3, 7}, {9, 5, 4, 0}};
  EXPECT_EQ(pb::String(dt.date, "yyyy-mm-dd"), "2024-03-07");
  EXPECT_EQ(pb::String(dt, "yyyy-mm-dd hh:mm:ss"), "2024-03-07 09:05:04");
  // A single m, d or h letter drops the leading zero, and yy keeps the last two year digits.
  EXPECT_EQ(pb::String(dt, "yy/m/d h:mm"), "24/3/7 9:05");
  EXPECT_EQ(pb::String(dt.date, "yyyy年mm月dd日"), "2024年03月07日");
  EXPECT_EQ(pb::String(int64_t{-42}), "-42");
}

}  // namespace
