#include "platform/pb/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/support/file_text.h"
#include "tests/support/forked_child.h"
#include "tests/support/pty.h"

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
  std::string read() const { return xov_test::read_text_file(file_); }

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
      "bad_len=4x\r\n"
      "quoted=\"COM1\"\r\n"
      "single= ' a b ' \r\n"
      "unmatched=\"COM1'\r\n"
      "inner=a\"b\"\r\n"
      "lone=\"\r\n"
      "twice=\"\"x\"\"\r\n"
      "quoted_len=\"42\"\r\n");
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
      {"pos", "quoted", "COM1"},                 // one pair of quotes around the value dropped
      {"pos", "single", " a b "},                // single quotes too, blanks inside kept
      {"pos", "unmatched", "\"COM1'"},           // quotes that do not match stay
      {"pos", "inner", "a\"b\""},                // a quote that does not open the value stays
      {"pos", "lone", "\""},
      {"pos", "twice", "\"x\""},                 // only one pair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(pb::ProfileString(file_, c.section, c.key, "DEF"), c.expected);
  }
  EXPECT_EQ(pb::ProfileString((dir_ / "none.ini").string(), "pos", "printer", "DEF"), "DEF");
  EXPECT_EQ(pb::ProfileInt(file_, "pos", "prt_len", 7), 42);
  EXPECT_EQ(pb::ProfileInt(file_, "pos", "bad_len", 7), 7);
  EXPECT_EQ(pb::ProfileInt(file_, "pos", "missing", -1), -1);
  EXPECT_EQ(pb::ProfileInt(file_, "pos", "quoted_len", 7), 42);
}

TEST_F(Profile, ByteOrderMarkIsSkippedAndKept) {
  write("\xEF\xBB\xBF[XOVDatabase]\nDatabase=pos\n");
  EXPECT_EQ(pb::ProfileString(file_, "XOVDatabase", "Database", "DEF"), "pos");
  EXPECT_EQ(pb::SetProfileString(file_, "XOVDatabase", "Logid", "sa"), 1);
  EXPECT_EQ(read(), "\xEF\xBB\xBF[XOVDatabase]\nDatabase=pos\nLogid=sa\n");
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

// Settings are read again at every receipt line; each read sees the file as
// it is then, however it was changed, also once the file has been unchanged
// for a while (when its lines may be kept between reads).
TEST_F(Profile, EveryReadSeesTheCurrentFile) {
  auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); };
  auto print_time = [&] { return pb::ProfileString(file_, "pos", "print_time", "none"); };
  write("[pos]\nprint_time=5\n");
  settle();
  EXPECT_EQ(print_time(), "5");
  EXPECT_EQ(print_time(), "5");

  write("[pos]\nprint_time=7\n");  // rewritten in place, same size
  EXPECT_EQ(print_time(), "7");

  settle();
  EXPECT_EQ(print_time(), "7");
  ASSERT_EQ(pb::SetProfileString(file_, "pos", "print_time", "9"), 1);
  EXPECT_EQ(print_time(), "9");

  settle();
  EXPECT_EQ(print_time(), "9");
  const std::string other = (dir_ / "other.ini").string();
  std::ofstream(other, std::ios::binary) << "[pos]\nprint_time=3\n";
  fs::rename(other, file_);  // replaced by another file
  EXPECT_EQ(print_time(), "3");

  settle();
  EXPECT_EQ(print_time(), "3");
  fs::remove(file_);
  EXPECT_EQ(print_time(), "none");
}

// A settings file that exists but cannot be read is not replaced by a file
// holding only the written key.
TEST_F(Profile, WritingLeavesAnUnreadableFileAlone) {
  write("[pos]\nprinter=COM1\n");
  fs::permissions(dir_, fs::perms::all);  // anyone may replace the folder's files
  fs::permissions(file_, fs::perms::owner_write);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // As root every file is readable: read as another user instead.
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(2);
    ::_exit(pb::SetProfileString(file_, "start", "xovreg", "1") == -1 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read(), "[pos]\nprinter=COM1\n");
}

TEST_F(Profile, WritingKeepsThePermissionsAndLeavesNoTemporary) {
  write("[pos]\nprinter=COM1\n");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(file_, mode);
  ASSERT_EQ(pb::SetProfileString(file_, "pos", "printer", "COM2"), 1);
  EXPECT_EQ(fs::status(file_).permissions(), mode);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"XOVREG.DLL"});
}

TEST_F(Profile, WritingCreatesTheFileAndFailsWithoutItsFolder) {
  ASSERT_EQ(pb::SetProfileString(file_, "start", "xovreg", "1"), 1);
  EXPECT_EQ(pb::ProfileString(file_, "start", "xovreg", ""), "1");
  EXPECT_EQ(pb::SetProfileString((dir_ / "no" / "such.ini").string(), "s", "k", "v"), -1);
}

// A settings file kept in another folder and linked into the start-up
// folder: the setting reaches that file and the link stays.
TEST_F(Profile, WritingThroughALinkChangesItsTarget) {
  fs::create_directories(dir_ / "shared");
  const fs::path target = dir_ / "shared" / "XOVREG.DLL";
  std::ofstream(target, std::ios::binary) << "[pos]\nprinter=COM1\n";
  fs::create_symlink("shared/XOVREG.DLL", file_);
  EXPECT_EQ(pb::ProfileString(file_, "pos", "printer", ""), "COM1");
  ASSERT_EQ(pb::SetProfileString(file_, "pos", "printer", "COM2"), 1);
  EXPECT_EQ(xov_test::read_text_file(target), "[pos]\nprinter=COM2\n");
  ASSERT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(fs::read_symlink(file_), "shared/XOVREG.DLL");
  EXPECT_EQ(pb::ProfileString(file_, "pos", "printer", ""), "COM2");
}

// A settings file that is a FIFO or a link to a terminal would hold the
// reader until someone writes to it: it reads as a file that cannot be read,
// at once, so every setting has its default and nothing is written over it.
// Each call runs in a forked child, so that a call that waits for ever fails
// the test instead of hanging it.
TEST_F(Profile, ASettingsFileThatIsNotARegularFileIsNeverWaitedFor) {
  using namespace std::chrono_literals;
  test_pty pty;
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> make;
    fs::file_type stays;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& file) { ::mkfifo(file.c_str(), 0600); }, fs::file_type::fifo},
      {"a link to a terminal", [&](const std::string& file) { fs::create_symlink(pty.slave_path(), file); },
       fs::file_type::symlink},
  };
  const auto promptly = [](const std::function<bool()>& call) {
    return xov_test::exit_status_within(2s, [&] { return call() ? 0 : 1; });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file_);
    c.make(file_);
    EXPECT_EQ(promptly([&] { return pb::ProfileString(file_, "pos", "printer", "none") == "none"; }), 0);
    EXPECT_EQ(promptly([&] { return pb::ProfileInt(file_, "pos", "copies", 7) == 7; }), 0);
    EXPECT_EQ(promptly([&] { return pb::SetProfileString(file_, "start", "xovreg", "1") == -1; }), 0);
    EXPECT_EQ(fs::symlink_status(file_).type(), c.stays) << "written over";
  }
}

}  // namespace
