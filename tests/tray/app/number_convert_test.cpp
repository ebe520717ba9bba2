#include "tray/app/nvo_number_convert.h"

#include <gtest/gtest.h>

#include "platform/pb/message_box_script.h"

namespace {

enum Call { convert, to_binary, from_binary };

struct Case {
  Call call;
  const char* input;
  int16_t from;  // radix of the input (uf_binary2other: 2)
  int16_t to;    // target radix (uf_other2binary: 2)
  const char* expected;
  bool bad_radix_box;  // "不正确的进制参数!" shown
};

const Case kCases[] = {
    // decimal to binary
    {convert, "10", 10, 2, "1010", false},
    {convert, "0", 10, 2, "0", false},
    {convert, "abc", 10, 2, "0", false},
    {convert, "40000", 10, 2, "1001110001000000", false},
    {convert, "-1", 10, 2, "11111111111111111111111111111111", false},
    // octal and hexadecimal digits keep their 3 or 4 bits; other bytes are skipped
    {convert, "17", 8, 2, "001111", false},
    {convert, "19", 8, 2, "001", false},
    {convert, "1f", 16, 2, "00011111", false},
    {convert, "1F", 16, 2, "00011111", false},
    {convert, "1G", 16, 2, "0001", false},
    {convert, "101", 2, 2, "101", false},
    // binary to octal: padded to a multiple of 3, each byte read by Long()
    {convert, "1010", 2, 8, "12", false},
    {convert, "1x1", 2, 8, "5", false},
    {convert, "", 2, 8, "", false},
    // binary to decimal: every byte other than 0 is a one bit, 32-bit wrap
    {convert, "1x1", 2, 10, "7", false},
    {convert, "", 2, 10, "0", false},
    {convert, "11111111111111111111111111111111", 2, 10, "-1", false},
    // binary to hexadecimal: padded to a multiple of 8, upper case
    {convert, "1", 2, 16, "01", false},
    {convert, "11111111", 2, 16, "FF", false},
    {convert, "", 2, 16, "", false},
    {from_binary, "1x101111", 2, 16, "F", false},  // a group that is not binary adds nothing
    // through a binary text
    {convert, "255", 10, 16, "FF", false},
    {convert, "5", 10, 16, "05", false},
    {convert, "FF", 16, 8, "377", false},
    {convert, "377", 8, 10, "255", false},
    // same radix: unchanged
    {convert, "12", 10, 10, "12", false},
    {convert, "12", 8, 8, "12", false},
    {convert, "zz", 16, 16, "zz", false},
    // radixes that are not 2, 8, 10 or 16
    {convert, "12", 10, 7, "", false},
    {convert, "12", 7, 10, "", false},
    {convert, "12", 7, 2, "12", true},
    {to_binary, "12", 3, 2, "12", true},
    {from_binary, "101", 2, 0, "101", true},
};

TEST(NumberConvert, ConversionTable) {
  nvo_number_convert number;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
    pb::scripted_message_boxes boxes;
    std::string result = c.call == to_binary     ? number.uf_other2binary(c.input, c.from)
                         : c.call == from_binary ? number.uf_binary2other(c.input, c.to)
                                                 : number.uf_number_convert(c.input, c.from, c.to);
    EXPECT_EQ(result, c.expected);
    ASSERT_EQ(boxes.shown().size(), c.bad_radix_box ? 1u : 0u);
    if (c.bad_radix_box) {
      const auto& box = boxes.shown().front();
      EXPECT_EQ(box.title, "提示信息");
      EXPECT_EQ(box.text, "不正确的进制参数!");
      EXPECT_EQ(box.icon, pb::Information);
      EXPECT_EQ(box.buttons, pb::OK);
    }
  }
}

}  // namespace
