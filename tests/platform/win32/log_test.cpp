// The log of failures without a window: standard error and a log file in the
// user's state folder, moved aside when it is full.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win32/layer_log.h"
#include "tests/support/file_text.h"

namespace {

namespace fs = std::filesystem;

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class LayerLog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "xov_log_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    saved_state_ = std::getenv("XDG_STATE_HOME");
    saved_home_ = std::getenv("HOME");
    setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
    unsetenv("XOV_LOG_FILE");
  }
  void TearDown() override {
    restore("XDG_STATE_HOME", saved_state_);
    restore("HOME", saved_home_);
    unsetenv("XOV_LOG_FILE");
    fs::remove_all(dir_);
  }
  static void restore(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

  fs::path dir_;
  std::string saved_state_;
  std::string saved_home_;
};

TEST_F(LayerLog, LineReachesStandardErrorAndTheLogFileInTheStateFolder) {
  const fs::path log = dir_ / "state" / "xovreg" / "xovreg.log";
  testing::internal::CaptureStderr();
  win32::log_line("drawer opening not counted in opendrawer.dbf: the file cannot be written");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "xovreg: drawer opening not counted in opendrawer.dbf: the file cannot be written\n");
  EXPECT_EQ(win32::log_file_path(), log.string());
  const std::string logged = xov_test::read_text_file(log);
  EXPECT_TRUE(logged.ends_with(" xovreg: drawer opening not counted in opendrawer.dbf: the file cannot be written\n"))
      << logged;
  EXPECT_EQ(fs::status(log.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

  win32::log_line("second");
  EXPECT_EQ(occurrences(xov_test::read_text_file(log), " xovreg: "), 2u);
}

TEST_F(LayerLog, WhereTheLogFileIs) {
  setenv("HOME", (dir_ / "home").c_str(), 1);
  EXPECT_EQ(win32::log_file_path(), (dir_ / "state" / "xovreg" / "xovreg.log").string());
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(win32::log_file_path(), (dir_ / "home" / ".local" / "state" / "xovreg" / "xovreg.log").string());
  setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
  EXPECT_EQ(win32::log_file_path(), (dir_ / "home" / ".local" / "state" / "xovreg" / "xovreg.log").string());
  setenv("XOV_LOG_FILE", (dir_ / "named.log").c_str(), 1);
  EXPECT_EQ(win32::log_file_path(), (dir_ / "named.log").string());

  testing::internal::CaptureStderr();
  win32::log_line("named");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(xov_test::read_text_file(dir_ / "named.log").ends_with(" xovreg: named\n"));
}

TEST_F(LayerLog, FullLogFileIsMovedAsideAndOnlyOneOldFileIsKept) {
  const fs::path log = dir_ / "state" / "xovreg" / "xovreg.log";
  const fs::path old = log.string() + ".1";
  const std::string block(64 * 1024, 'x');
  // Each line is a little longer than the block: this many lines fill a file.
  const size_t per_file = win32::log_rotate_bytes / block.size();
  testing::internal::CaptureStderr();
  for (size_t i = 0; i < per_file; ++i) win32::log_line("first " + block);
  EXPECT_FALSE(fs::exists(old));
  win32::log_line("after the first rotation");
  for (size_t i = 0; i < per_file; ++i) win32::log_line("second " + block);
  win32::log_line("after the second rotation");
  testing::internal::GetCapturedStderr();

  const std::string current = xov_test::read_text_file(log);
  const std::string older = xov_test::read_text_file(old);
  EXPECT_EQ(occurrences(current, " xovreg: "), 1u);
  EXPECT_NE(current.find("after the second rotation"), std::string::npos);
  EXPECT_EQ(occurrences(older, " xovreg: second "), per_file);
  EXPECT_NE(older.find("after the first rotation"), std::string::npos);
  EXPECT_EQ(older.find("first " + block), std::string::npos);
  EXPECT_FALSE(fs::exists(log.string() + ".2"));
}

}  // namespace
