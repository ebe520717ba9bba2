#include "platform/pb/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("profile_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = (dir_ / "XOVREG.DLL").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& content) {
    std::ofstream(file_, std::ios::binary) << content;
  }
  std::string read() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
  std::string file_;
};

TEST_F(Profile, ReadsWithWindowsSemantics) {
  write(
      "; settings\r\n"
      "[XOVDatabase]\r\n"
      "Database = pos_db \r\n"
      "Logpass=\r\n"
      "Servername=host,1433\r\n"
      ";Logid=commented\r\n"
      "\r\n"
      "[pos]\r\n"
      "title=服务费=收\r\n"
      "printer=com1\r\n"
      "prt_len= 42\r\n"
      "bad_len=4x\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"XOVDatabase", "Database", "pos_db"},     // spaces around the value dropped
      {"xovdatabase", "DATABASE", "pos_db"},     // names without regard to case
      {"XOVDatabase", "Logpass", ""},            // present but empty: not the default
      {"XOVDatabase", "Servername", "host,1433"},
      {"XOVDatabase", "Logid", "DEF"},           // commented out
      {"XOVDatabase", "printer", "DEF"},         // key of another section
      {"pos", "title", "服务费=收"},             // code page 936 bytes, "=" in the value
      {"missing", "title", "DEF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(pb::ProfileString(file_, c.section, c.key, "DEF"), c.expected);
  }
  EXPECT_EQ(pb::ProfileString((dir_ / "none.ini").string(), "pos", "printer", "DEF"), "DEF");
  EXPECT_EQ(pb::ProfileInt(file_, "pos", "prt_len", 7), 42);
  EXPECT_EQ(pb::ProfileInt(file_, "pos", "bad_len", 7), 7);
  EXPECT_EQ(pb::ProfileInt(file_, "pos", "missing", -1), -1);
}

TEST_F(Profile, FirstSectionAndKeyOfAName) {
  write("[a]\nk=1\nk=2\n[A]\nk=3\nj=4\n");
  EXPECT_EQ(pb::ProfileString(file_, "A", "k", ""), "1");
  EXPECT_EQ(pb::ProfileString(file_, "a", "j", "none"), "none");
}

TEST_F(Profile, WritingChangesOnlyTheKeyAndKeepsCrlf) {
  write("; head\r\n[start]\r\nxovreg=0\r\n; keep me\r\n[pos]\r\nprinter=COM1\r\n");
  ASSERT_EQ(pb::SetProfileString(file_, "START", "XOVREG", "1"), 1);
  EXPECT_EQ(read(), "; head\r\n[start]\r\nxovreg=1\r\n; keep me\r\n[pos]\r\nprinter=COM1\r\n");
}

TEST_F(Profile, WritingAddsMissingKeyAndSection) {
  write("[start]\nxovreg=0\n\n[pos]\nprinter=COM1\n");
  ASSERT_EQ(pb::SetProfileString(file_, "start", "other", "值"), 1);
  ASSERT_EQ(pb::SetProfileString(file_, "new", "k", "v"), 1);
  EXPECT_EQ(read(), "[start]\nxovreg=0\nother=值\n\n[pos]\nprinter=COM1\n[new]\nk=v\n");
  EXPECT_EQ(pb::ProfileString(file_, "new", "k", ""), "v");
}

TEST_F(Profile, WritingCreatesTheFileAndFailsWithoutItsFolder) {
  ASSERT_EQ(pb::SetProfileString(file_, "start", "xovreg", "1"), 1);
  EXPECT_EQ(pb::ProfileString(file_, "start", "xovreg", ""), "1");
  EXPECT_EQ(pb::SetProfileString((dir_ / "no" / "such.ini").string(), "s", "k", "v"), -1);
}

}  // namespace
