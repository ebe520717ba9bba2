#include "tray/app/nvo_number_convert.h"

#include <gtest/gtest.h>

#include "platform/pb/message_box_script.h"

namespace {

struct Case {
  const char* input;
  int16_t from;
  int16_t to;
  const char* expected;
};

// Conversions through uf_number_convert; radix 2 as the source or target
// also covers uf_other2binary and uf_binary2other.
const Case kCases[] = {
    {"10", 10, 2, "1010"},
    {"0", 10, 2, "0"},
    {"abc", 10, 2, "0"},
    {"40000", 10, 2, "1001110001000000"},
    {"-1", 10, 2, "11111111111111111111111111111111"},
    {"17", 8, 2, "001111"},
    {"19", 8, 2, "001"},
    {"1f", 16, 2, "00011111"},
    {"1F", 16, 2, "00011111"},
    {"1G", 16, 2, "0001"},
    {"1010", 2, 8, "12"},
    {"1", 2, 16, "01"},
    {"11111111", 2, 16, "FF"},
    {"", 2, 8, ""},
    {"", 2, 16, ""},
    {"", 2, 10, "0"},
    {"1x1", 2, 10, "7"},
    {"11111111111111111111111111111111", 2, 10, "-1"},
    {"255", 10, 16, "FF"},
    {"5", 10, 16, "05"},
    {"FF", 16, 8, "377"},
    {"377", 8, 10, "255"},
    {"12", 10, 10, "12"},
    {"zz", 16, 16, "zz"},
    {"12", 10, 7, ""},
    {"12", 7, 10, ""},
};

TEST(NumberConvert, ConversionTable) {
  pb::scripted_message_boxes boxes;
  nvo_number_convert convert;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
    EXPECT_EQ(convert.uf_number_convert(c.input, c.from, c.to), c.expected);
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(NumberConvert, BadRadixShowsMessageAndKeepsInput) {
  pb::scripted_message_boxes boxes;
  nvo_number_convert convert;
  EXPECT_EQ(convert.uf_number_convert("12", 7, 2), "12");
  EXPECT_EQ(convert.uf_other2binary("12", 3), "12");
  EXPECT_EQ(convert.uf_binary2other("101", 0), "101");
  ASSERT_EQ(boxes.shown().size(), 3u);
  for (const auto& box : boxes.shown()) {
    EXPECT_EQ(box.title, "提示信息");
    EXPECT_EQ(box.text, "不正确的进制参数!");
    EXPECT_EQ(box.icon, pb::Information);
    EXPECT_EQ(box.buttons, pb::OK);
  }
}

TEST(NumberConvert, BinaryGroupsThatAreNotBinaryAppendNothing) {
  nvo_number_convert convert;
  EXPECT_EQ(convert.uf_binary2other("1x101111", 16), "F");
  EXPECT_EQ(convert.uf_binary2other("101", 16), "05");
}

}  // namespace
