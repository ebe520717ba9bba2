#include "platform/pb/codec.h"

#include <QString>
#include <gtest/gtest.h>

TEST(Codec, RoundTripsChineseAndAscii) {
  const std::string cp936 = "服务费 abc";  // literal is code page 936 bytes
  ASSERT_EQ(cp936.substr(0, 6), std::string("\xB7\xFE\xCE\xF1\xB7\xD1"));
  const std::string utf8 = pb::cp936_to_utf8(cp936);
  EXPECT_EQ(utf8, std::string("\xE6\x9C\x8D\xE5\x8A\xA1\xE8\xB4\xB9 abc"));
  EXPECT_EQ(pb::utf8_to_cp936(utf8), cp936);
  EXPECT_EQ(pb::from_qstring(pb::to_qstring(cp936)), cp936);
}

TEST(Codec, EmptyStaysEmpty) {
  EXPECT_EQ(pb::cp936_to_utf8(""), "");
  EXPECT_TRUE(pb::to_qstring("").isEmpty());
}
