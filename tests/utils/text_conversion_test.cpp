// Traditional Chinese and UTF-8 conversion through the exports. Source
// literals are code page 936 bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/file_text.h"
#include "tests/utils/qdutils_library.h"

namespace {

namespace fs = std::filesystem;

// Each case feeds code page 936 bytes to the export and compares the text behind the returned
// pointer. Ownership of that buffer is not examined.
TEST(Strjt2ft, MapsSimplifiedCharactersAndKeepsTheRest) {
  auto trad = QDUTILS_BIND(strjt2ft);
  ASSERT_NE(trad, nullptr);
  struct Case {
    const char* in;
    const char* out;
  };
  // Besides single mappings, the cases check that ASCII and already-traditional characters placed
  // between mapped ones come through unchanged.
  const Case cases[] = {
      {"国", "國"}, {"门", "門"}, {"东", "東"}, {"车", "車"}, {"书", "書"},
      {"", ""},
      {"plain ASCII 123 {}~", "plain ASCII 123 {}~"},
      {"中国人民", "中國人民"},           // unchanged characters stay
      {"A国B门C", "A國B門C"},            // mixed with single bytes
      {"國門", "國門"},                   // already traditional
      {"“国”‘门’", "“國”‘門’"},         // punctuation is not a character to map
  };
  for (const Case& c : cases) EXPECT_STREQ(trad(c.in), c.out) << c.in;
}

TEST(StrToUTF8, ConvertsCodePage936) {
  auto utf8 = QDUTILS_BIND(StrToUTF_8);
  ASSERT_NE(utf8, nullptr);
  EXPECT_STREQ(utf8("abc"), "abc");
  EXPECT_STREQ(utf8(""), "");
  // "服务费" as code page 936 bytes in, UTF-8 bytes out.
  EXPECT_STREQ(utf8("\xB7\xFE\xCE\xF1\xB7\xD1"), "\xE6\x9C\x8D\xE5\x8A\xA1\xE8\xB4\xB9");
}

class Filejt2ft : public ::testing::Test {
 protected:
  // A failed bind ends SetUp with a fatal failure, and googletest then skips the test body, so
  // convert_ is never called while null.
  void SetUp() override {
    convert_ = QDUTILS_BIND(filejt2ft);
    ASSERT_NE(convert_, nullptr);
    // The folder name carries the process id, so test programs running at the same time do not
    // share files.
    dir_ = fs::temp_directory_path() / ("qdutils_jt2ft_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  // Binary mode writes CR and Ctrl-Z bytes exactly as given, which the line-end cases depend on.
  static void write(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string read(const std::string& p) { return xov_test::read_text_file(p); }

  // The type comes from the declaration in utils/qdutils.h, matching QDUTILS_BIND's result, so a
  // signature change fails to compile here.
  decltype(&filejt2ft) convert_ = nullptr;
  fs::path dir_;
};

TEST_F(Filejt2ft, LineEnds) {
  struct Case {
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"国\n门\n", "國\r\n門\r\n"},
      {"国\r\n门", "國\r\n門\r\n"},           // last line gets its line end
      {"a\rb\n", "ab\r\n"},                   // a lone CR is dropped
      {"a\r\r\nb\r", "a\r\nb\r\n"},
      {"a\n\nb\n", "a\r\n\r\nb\r\n"},           // empty lines stay
      {"东\n车\x1A" "after\n", "東\r\n車\r\n"},  // Ctrl-Z ends the text
      {"\x1A" "x", ""},
  };
  // One file pair is reused for every case. The destination is removed first, so fs::exists shows
  // that each call created it anew rather than an earlier case leaving it behind.
  for (const Case& c : cases) {
    write(path("src.txt"), c.source);
    fs::remove(path("dst.txt"));
    // The export returns 0 both here and on every failure in the last test, so only the
    // destination's content tells success from failure.
    EXPECT_EQ(convert_(path("src.txt").c_str(), path("dst.txt").c_str()), 0);
    EXPECT_TRUE(fs::exists(path("dst.txt"))) << c.source;
    EXPECT_EQ(read(path("dst.txt")), c.expected) << c.source;
  }
}

TEST_F(Filejt2ft, SameFileIsConvertedInPlace) {
  write(path("same.txt"), "书\n");
  EXPECT_EQ(convert_(path("same.txt").c_str(), path("same.txt").c_str()), 0);
  EXPECT_EQ(read(path("same.txt")), "書\r\n");
  // A single entry in the folder shows that in-place conversion left no temporary or backup file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Filejt2ft, ExistingDestinationIsReplacedAndKeepsItsMode) {
  write(path("src.txt"), "国");
  write(path("dst.txt"), "old content that is longer than the new one\n");
  // These permissions equal 0640, so the check after the call shows that the replaced file carries
  // over the old file's mode.
  fs::permissions(path("dst.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(convert_(path("src.txt").c_str(), path("dst.txt").c_str()), 0);
  EXPECT_EQ(read(path("dst.txt")), "國\r\n");
  EXPECT_EQ(fs::status(path("dst.txt")).permissions(), fs::perms(0640));
}

TEST_F(Filejt2ft, NewDestinationGetsTheModeOfANewFile) {
  write(path("src.txt"), "国");
  // Mask 027 clears group write and every bit for others, so 0640 is what a default 0666 creation
  // leaves. The mask is restored before the check.
  mode_t old_mask = ::umask(027);
  EXPECT_EQ(convert_(path("src.txt").c_str(), path("new.txt").c_str()), 0);
  ::umask(old_mask);
  EXPECT_EQ(fs::status(path("new.txt")).permissions(), fs::perms(0640));
}

TEST_F(Filejt2ft, FileErrorsReturnZeroAndLeaveTheDestination) {
  EXPECT_EQ(convert_(path("missing.txt").c_str(), path("dst.txt").c_str()), 0);
  EXPECT_FALSE(fs::exists(path("dst.txt")));
  write(path("src.txt"), "国\n");
  EXPECT_EQ(convert_(path("src.txt").c_str(), path("no/such/dir/dst.txt").c_str()), 0);
  EXPECT_EQ(convert_(nullptr, nullptr), 0);
  // Only src.txt remains, so none of the failing calls left a destination or a partial file in the
  // folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
