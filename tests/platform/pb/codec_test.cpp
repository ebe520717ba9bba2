#include "platform/pb/codec.h"

#include <QString>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <optional>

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

// Characters that Unicode marks as default ignorable are invisible, and code
// page 936 has none of them: each becomes "?" like any other character it
// lacks, so that two names told apart by one are told apart in the text too.
TEST(Codec, InvisibleCharactersBecomeQuestionMarks) {
  using xov_test::utf8;
  struct Case {
    const char* what;
    std::string text;
    std::string cp936;
  };
  const Case cases[] = {
      {"zero-width space", utf8(u8"till\u200B"), "till?"},
      {"byte-order mark at the start", utf8(u8"\uFEFFtill"), "?till"},
      {"byte-order mark inside", utf8(u8"收\uFEFF台"), "收?台"},
      {"soft hyphen", utf8(u8"ti\u00ADll"), "ti?ll"},
      {"word joiner", utf8(u8"till\u2060"), "till?"},
      {"zero-width joiner", utf8(u8"a\u200Db"), "a?b"},
      {"left-to-right mark", utf8(u8"a\u200Eb"), "a?b"},
      {"variation selector", utf8(u8"a\uFE0Fb"), "a?b"},
      {"Hangul filler", utf8(u8"a\u3164b"), "a?b"},
      {"tag character (outside the basic plane)", utf8(u8"a\U000E0001b"), "a?b"},
      {"only invisible characters", utf8(u8"\u200B\u200B"), "??"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pb::utf8_to_cp936(c.text), c.cp936) << c.what;
    EXPECT_EQ(pb::file_name_to_cp936(c.text, "UTF-8"), c.cp936) << c.what;
    // A widget's text, with a leading byte-order mark kept as a character.
    QStringDecoder widget_text(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    EXPECT_EQ(pb::from_qstring(widget_text(c.text)), c.cp936) << c.what;
  }
}

// A name is used as a path again only in a code page 936 form whose UTF-8
// form, by which such paths are opened, is the name's own bytes; where there
// is none, the reason says why.
TEST(Codec, FileNamesAreUsedAsPathsOnlyWhereTheyConvertBack) {
  using xov_test::utf8;
  const std::string lacking = " holds characters that the program's texts (code page 936) cannot carry";
  const std::string not_utf8 = " is not UTF-8, the form in which the program opens the files it names";
  struct Case {
    const char* what;
    std::string name;
    std::optional<std::string> path;
    std::string why;  // when there is no path
  };
  const Case cases[] = {
      {"ASCII", "/tmp/till/pos.db", "/tmp/till/pos.db", ""},
      {"Chinese", utf8(u8"/tmp/收银台"), "/tmp/收银台", ""},
      {"a name with a question mark", "/tmp/till?", "/tmp/till?", ""},
      {"empty", "", "", ""},
      {"zero-width space", utf8(u8"/tmp/till\u200B"), std::nullopt, lacking},
      {"byte-order mark", utf8(u8"/tmp/\uFEFFtill"), std::nullopt, lacking},
      {"an emoji", utf8(u8"/tmp/till😀"), std::nullopt, lacking},
      {"Korean", utf8(u8"/tmp/한글"), std::nullopt, lacking},
      {"a byte that starts no character", "/tmp/till\xFF", std::nullopt, not_utf8},
      {"a GBK name", "/tmp/\xCA\xD5\xD2\xF8\xCC\xA8", std::nullopt, not_utf8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pb::file_name_as_cp936_path(c.name), c.path) << c.what;
    if (!c.path) {
      EXPECT_EQ(pb::why_no_cp936_path(c.name), c.why) << c.what;
    }
  }
}

// Without a locale of its own (as here) a program reads names as UTF-8.
TEST(Codec, FileNamesOfTheProcessLocale) {
  EXPECT_EQ(pb::file_name_to_cp936(xov_test::utf8(u8"收银台/XOVREG.DLL")), "收银台/XOVREG.DLL");
}
