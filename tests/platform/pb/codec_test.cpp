#include "platform/pb/codec.h"

#include <QString>
#include <gtest/gtest.h>

#include "tests/support/utf8_text.h"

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

// A file name as the file system gives it (in the codeset the locale names)
// becomes code page 936 text; bytes that are no character there stay
// visible one by one, and a character code page 936 lacks becomes "?".
TEST(Codec, FileNamesBecomeCodePage936) {
  using xov_test::utf8;
  struct Case {
    const char* what;
    const char* codeset;
    std::string name;
    std::string cp936;
  };
  const Case cases[] = {
      {"ASCII", "UTF-8", "/tmp/till/XOVREG.DLL", "/tmp/till/XOVREG.DLL"},
      {"Chinese", "UTF-8", utf8(u8"/tmp/收银台/XOVREG.DLL"), "/tmp/\xCA\xD5\xD2\xF8\xCC\xA8/XOVREG.DLL"},
      {"a byte that starts no character", "UTF-8", "/tmp/a\xFF" "b/x", "/tmp/a\\xFFb/x"},
      {"a character cut short", "UTF-8", "/tmp/\xE6\x94/x", "/tmp/\\xE6\\x94/x"},
      {"only bytes that start no character", "UTF-8", std::string(64, '\xFF'), [] {
         std::string shown;
         for (int i = 0; i < 64; ++i) shown += "\\xFF";
         return shown;
       }()},
      {"an emoji", "UTF-8", utf8(u8"/tmp/收😀台"), "/tmp/收?台"},
      {"Korean", "UTF-8", utf8(u8"/tmp/한글"), "/tmp/??"},
      {"the C locale's ASCII reads UTF-8", "ANSI_X3.4-1968", utf8(u8"/tmp/收银台"), "/tmp/收银台"},
      {"an unknown codeset reads UTF-8", "no-such-codeset", utf8(u8"/tmp/收银台"), "/tmp/收银台"},
      {"a GBK locale's names", "GBK", "/tmp/\xCA\xD5\xD2\xF8\xCC\xA8", "/tmp/收银台"},
      {"a GB18030 locale's names", "GB18030", "/tmp/\xCA\xD5\x94\x39\xFC\x36", "/tmp/收?"},
      {"empty", "UTF-8", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pb::file_name_to_cp936(c.name, c.codeset), c.cp936) << c.what;
  }
}

// Without a locale of its own (as here) a program reads names as UTF-8.
TEST(Codec, FileNamesOfTheProcessLocale) {
  EXPECT_EQ(pb::file_name_to_cp936(xov_test::utf8(u8"收银台/XOVREG.DLL")), "收银台/XOVREG.DLL");
}
