// The log of failures without a window: standard error and a log file in the
// user's state folder, moved aside when it is full, also by two programs
// writing it at once.
//
// This program stands in its own renameat() for the one the log reaches: while
// `rename_pause_ms` is set, moving a file waits that long first, so that two
// writers that both find the log full are both about to move it.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <grp.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/layer_log.h"
#include "tests/support/file_text.h"
#include "tests/support/forked_child.h"

namespace {
std::atomic<int> rename_pause_ms{0};
}

extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  using rename_fn = int(int, const char*, int, const char*);
  static rename_fn* real = reinterpret_cast<rename_fn*>(::dlsym(RTLD_NEXT, "renameat"));
  if (const int pause = rename_pause_ms.load(); pause > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  }
  return real(from_folder, from, to_folder, to);
}

namespace {

namespace fs = std::filesystem;

using xov_test::occurrences;

// The texts of the log's lines, without their times.
std::vector<std::string> texts_of_lines(const std::string& logged) {
  std::vector<std::string> texts;
  std::istringstream lines(logged);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" xovreg: ");
    texts.push_back(at == std::string::npos ? line : line.substr(at + 9));
  }
  return texts;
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

// A log named through a link (XOV_LOG_FILE pointing at a shared folder, say):
// the file the link leads to is moved aside beside itself, and the link
// stays, however often the log fills.
TEST_F(LayerLog, LinkedLogRotatesTheFileItLeadsToAndKeepsTheLink) {
  const fs::path shared = dir_ / "shared";
  fs::create_directories(shared);
  const fs::path link = dir_ / "xovreg.log";
  fs::create_symlink(shared / "till.log", link);
  ASSERT_EQ(::setenv("XOV_LOG_FILE", link.c_str(), 1), 0);
  win32::set_log_rotate_bytes(100);
  testing::internal::CaptureStderr();
  for (int line = 1; line <= 9; ++line) win32::log_line("line " + std::to_string(line) + std::string(40, '.'));
  testing::internal::GetCapturedStderr();
  win32::set_log_rotate_bytes(win32::log_rotate_bytes);

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), shared / "till.log");
  EXPECT_FALSE(fs::exists(dir_ / "xovreg.log.1"));
  EXPECT_EQ(texts_of_lines(xov_test::read_text_file(shared / "till.log.1")),
            (std::vector<std::string>{"line 7" + std::string(40, '.'), "line 8" + std::string(40, '.')}));
  EXPECT_EQ(texts_of_lines(xov_test::read_text_file(shared / "till.log")),
            std::vector<std::string>{"line 9" + std::string(40, '.')});
}

// A port or file name from the settings may hold a line break: shown
// escaped, it cannot forge a line of its own, in the log file or on
// standard error.
TEST_F(LayerLog, AControlCharacterInATextIsShownEscapedSoThatOneEventIsOneLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"line feed", "write to COM1 (/dev/ttyS0\n2024-01-01 00:00:00 xovreg: forged) failed",
       "write to COM1 (/dev/ttyS0\\n2024-01-01 00:00:00 xovreg: forged) failed"},
      {"carriage return and CR LF", "cannot open a\rb\r\nc", "cannot open a\\rb\\r\\nc"},
      {"tab and other control characters", "a\tb\x01" "c\x1b[2Jd\x7f", "a\\tb\\x01c\\x1B[2Jd\\x7F"},
      {"a backslash stays", "cannot connect to POS\\SQLEXPRESS", "cannot connect to POS\\SQLEXPRESS"},
      {"Chinese text stays", "打印机 COM1 写入失败", "打印机 COM1 写入失败"},
  };
  const fs::path log = dir_ / "state" / "xovreg" / "xovreg.log";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(log);
    testing::internal::CaptureStderr();
    win32::log_line(c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "xovreg: " + c.shown + "\n");
    const std::string logged = xov_test::read_text_file(log);
    EXPECT_EQ(occurrences(logged, "\n"), 1u) << logged;
    EXPECT_TRUE(logged.ends_with(" xovreg: " + c.shown + "\n")) << logged;
  }
}

// The log names the ports, files and failures of one user's till: a new log
// file is the user's only, and so is each folder made on the way to it,
// whatever the umask lets through.
TEST_F(LayerLog, NewLogFileAndItsFoldersAreTheUsersOnly) {
  const fs::path log = dir_ / "state" / "xovreg" / "xovreg.log";
  const mode_t saved_umask = ::umask(0);
  testing::internal::CaptureStderr();
  win32::log_line("first");
  testing::internal::GetCapturedStderr();
  ::umask(saved_umask);
  ASSERT_TRUE(fs::exists(log));
  EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(log.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(dir_ / "state").permissions() & fs::perms::all, fs::perms::owner_all);
}

// A folder that refuses to move the full log aside (its user may add to the
// log but not rename in the folder): the program says so once, on standard
// error and in the log, and keeps adding every line to the log.
TEST_F(LayerLog, ALogThatCannotBeMovedAsideSaysSoOnceAndKeepsEveryLine) {
  constexpr uid_t kOtherUser = 65534;
  constexpr gid_t kOtherGroup = 65534;
  constexpr int kLines = 200;
  constexpr std::uintmax_t kRotateBytes = 1000;  // the lines fill about 7 times that
  const fs::path folder = dir_ / "refusing";
  const fs::path log = folder / "xovreg.log";
  const fs::path errors = dir_ / "errors.txt";
  fs::create_directory(folder);
  std::ofstream(log) << "";
  fs::permissions(log, fs::perms::owner_read | fs::perms::owner_write);
  const bool as_root = ::geteuid() == 0;
  if (as_root) {
    // As root every folder takes the rename: the lines are logged as another user.
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chown(log.c_str(), kOtherUser, kOtherGroup), 0);
    fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
  }
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  setenv("XOV_LOG_FILE", log.c_str(), 1);
  const auto line_text = [](int line) { return "line " + std::to_string(line); };

  const auto status = xov_test::exit_status_within(std::chrono::seconds(30), [&] {
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) return 2;
    if (as_root && (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)) return 3;
    win32::set_log_rotate_bytes(kRotateBytes);
    for (int line = 1; line <= kLines; ++line) win32::log_line(line_text(line));
    return 0;
  });
  fs::permissions(folder, fs::perms::owner_all);
  ASSERT_EQ(status, 0);

  const std::string logged = xov_test::read_text_file(log);
  EXPECT_FALSE(fs::exists(log.string() + ".1"));
  EXPECT_GT(logged.size(), 5 * kRotateBytes);
  const std::string note = "the log file " + log.string() + " cannot be moved aside when full";
  const std::string said = xov_test::read_text_file(errors);
  EXPECT_EQ(occurrences(said, "xovreg: " + note), 1u) << said;
  std::vector<std::string> texts = texts_of_lines(logged);
  const auto is_note = [&](const std::string& text) { return text.starts_with(note); };
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), is_note), 1) << logged;
  std::erase_if(texts, is_note);
  std::vector<std::string> every_line;
  for (int line = 1; line <= kLines; ++line) every_line.push_back(line_text(line));
  EXPECT_EQ(texts, every_line);
}

// Two programs log 10,000 numbered lines each at once, with a rotation size
// at which their lines fill the log once and part of a second file: the one
// rotation must keep every line, in the moved file or the new one. Both find
// the log full together (each waits a while before moving it, one longer than
// the other), so a second move would replace the first writer's older file.
TEST_F(LayerLog, TwoProgramsLoggingAtOnceKeepEveryLineAcrossOneRotation) {
  constexpr int kWriters = 2;
  constexpr int kLinesEach = 10000;
  const fs::path log = dir_ / "state" / "xovreg" / "xovreg.log";
  const auto text_of = [](int writer, int line) {
    char text[32];
    std::snprintf(text, sizeof text, "writer %d line %05d", writer, line);
    return std::string(text);
  };
  const size_t line_bytes = std::string("yyyy-mm-dd hh:mm:ss xovreg: \n").size() + text_of(1, 1).size();
  const size_t all_bytes = line_bytes * kWriters * kLinesEach;
  // More than half of the lines fill the log, so one rotation is due while both programs still write.
  win32::set_log_rotate_bytes(all_bytes * 11 / 20);

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  pid_t writers[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] != 0) continue;
    ::close(start[1]);
    char go = 0;
    (void)::read(start[0], &go, 1);  // all writers start together
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    rename_pause_ms = w == 0 ? 50 : 250;
    for (int line = 1; line <= kLinesEach; ++line) win32::log_line(text_of(w + 1, line));
    ::_exit(0);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  win32::set_log_rotate_bytes(win32::log_rotate_bytes);

  std::map<std::string, int> seen;
  for (const fs::path& file : {fs::path(log.string() + ".1"), log}) {
    std::istringstream lines(xov_test::read_text_file(file));
    for (std::string line; std::getline(lines, line);) {
      const size_t text_at = line.find(" xovreg: ");
      ++seen[text_at == std::string::npos ? line : line.substr(text_at + 9)];
    }
  }
  EXPECT_FALSE(fs::exists(log.string() + ".2"));
  size_t missing = 0;
  size_t repeated = 0;
  for (int w = 1; w <= kWriters; ++w) {
    for (int line = 1; line <= kLinesEach; ++line) {
      const int count = seen[text_of(w, line)];
      missing += count == 0 ? 1 : 0;
      repeated += count > 1 ? 1 : 0;
    }
  }
  EXPECT_EQ(missing, 0u);
  EXPECT_EQ(repeated, 0u);
  EXPECT_EQ(seen.size(), static_cast<size_t>(kWriters * kLinesEach)) << "lines that neither program wrote";
}

}  // namespace
