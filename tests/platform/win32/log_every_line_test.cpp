// Every log line lands in a log file once, however often other programs and
// threads move the log aside under it, and the program never says that the
// log is not written because another program moved it.
//
// This program stands in its own renameat(), openat() and flock() for the
// ones the log reaches:
// - while `keep_moved_files` is set, a file that is moved aside is first
//   linked to a name of its own, so that the lines of every file the log
//   ever was can be counted, although each move replaces <file>.1;
// - `moves_before_open` times, the log file is moved aside just before it is
//   opened for adding (after the walk found it);
// - `moves_before_lock` times, the log file is moved aside just before its
//   lock is taken.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "tests/support/temp_folder.h"

namespace {

std::atomic<bool> keep_moved_files{false};
std::atomic<int> moves_before_open{0};
std::atomic<int> moves_before_lock{0};
std::atomic<int> kept_files{0};

constexpr const char* kLeaf = "xovreg.log";

using renameat_fn = int(int, const char*, int, const char*);
renameat_fn* real_renameat() {
  static renameat_fn* real = reinterpret_cast<renameat_fn*>(::dlsym(RTLD_NEXT, "renameat"));
  return real;
}

// Moves the log file the environment names aside, as another program would.
void move_log_aside() {
  const std::string log = std::getenv("XOV_LOG_FILE");
  ::rename(log.c_str(), (log + ".1").c_str());
}

bool takes_a_turn(std::atomic<int>& turns) {
  int left = turns.load();
  while (left > 0 && !turns.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0;
}

}  // namespace

extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  if (keep_moved_files.load()) {
    const std::string kept = std::string(from) + ".kept." + std::to_string(::getpid()) + "." +
                             std::to_string(kept_files.fetch_add(1));
    ::linkat(from_folder, from, from_folder, kept.c_str(), 0);
  }
  return real_renameat()(from_folder, from, to_folder, to);
}

extern "C" int openat(int folder, const char* name, int flags, ...) {
  using openat_fn = int(int, const char*, int, ...);
  static openat_fn* real = reinterpret_cast<openat_fn*>(::dlsym(RTLD_NEXT, "openat"));
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list more;
    va_start(more, flags);
    mode = static_cast<mode_t>(va_arg(more, int));
    va_end(more);
  }
  const bool opens_log_to_add = std::string(name) == kLeaf && (flags & O_ACCMODE) != O_RDONLY;
  if (opens_log_to_add && (flags & O_CREAT) == 0 && takes_a_turn(moves_before_open)) move_log_aside();
  return real(folder, name, flags, mode);
}

extern "C" int flock(int fd, int operation) noexcept {
  using flock_fn = int(int, int);
  static flock_fn* real = reinterpret_cast<flock_fn*>(::dlsym(RTLD_NEXT, "flock"));
  if ((operation & LOCK_EX) != 0 && takes_a_turn(moves_before_lock)) move_log_aside();
  return real(fd, operation);
}

namespace {

namespace fs = std::filesystem;

// How often each text appears as a line of the files.
std::map<std::string, int> texts_in(const std::vector<fs::path>& files) {
  std::map<std::string, int> seen;
  for (const fs::path& file : files) {
    std::istringstream lines(xov_test::read_text_file(file));
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find(" xovreg: ");
      ++seen[at == std::string::npos ? line : line.substr(at + 9)];
    }
  }
  return seen;
}

class LogEveryLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = xov_test::make_temp_folder("xov_log_every_");
    log_ = dir_ / kLeaf;
    errors_ = dir_ / "errors.txt";
    ::setenv("XOV_LOG_FILE", log_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XOV_LOG_FILE");
    keep_moved_files = false;
    moves_before_open = 0;
    moves_before_lock = 0;
    win32::set_log_rotate_bytes(win32::log_rotate_bytes);
    fs::remove_all(dir_);
  }

  // Standard error of this program (and of its children) goes to errors_.
  void send_standard_error_aside() {
    const int err = ::open(errors_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(err, 0);
    saved_err_ = ::dup(STDERR_FILENO);
    ASSERT_EQ(::dup2(err, STDERR_FILENO), STDERR_FILENO);
    ::close(err);
  }
  void restore_standard_error() {
    if (saved_err_ < 0) return;
    ::dup2(saved_err_, STDERR_FILENO);
    ::close(saved_err_);
    saved_err_ = -1;
  }

  // The log file and every file it was before it was moved aside.
  std::vector<fs::path> every_log_file() const {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name == kLeaf || name.starts_with(std::string(kLeaf) + ".kept.")) files.push_back(entry.path());
    }
    return files;
  }

  fs::path dir_;
  fs::path log_;
  fs::path errors_;
  int saved_err_ = -1;
};

// A log that another program moves aside at the worst moments: between the
// walk that found it and the open (the open finds no file), and before each
// lock, more often than a line opens the log again. The line still lands in
// a log file, and the program does not claim that the log is not written.
TEST_F(LogEveryLine, ALogMovedAsideUnderALineStillGetsTheLine) {
  struct Case {
    const char* name;
    std::atomic<int>& moves;
    int times;
    const char* file_with_the_line;
  };
  const Case cases[] = {
      {"moved between the walk and the open", moves_before_open, 1, kLeaf},
      {"moved before every lock", moves_before_lock, 1000, "xovreg.log.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {kLeaf, "xovreg.log.1", "errors.txt"}) fs::remove(dir_ / name);
    {
      std::ofstream(log_) << "2024-01-01 00:00:00 xovreg: an older line\n";
    }
    send_standard_error_aside();
    c.moves = c.times;
    win32::log_line("drawer 1 opened");
    c.moves = 0;
    restore_standard_error();

    EXPECT_EQ(texts_in({dir_ / c.file_with_the_line})["drawer 1 opened"], 1);
    const std::string said = xov_test::read_text_file(errors_);
    EXPECT_EQ(said.find("is not written"), std::string::npos) << said;
  }
}

// The log is opened for reading too, to see how it ends; a log its user may
// add to but not read still gets the line.
TEST_F(LogEveryLine, ALogItsUserMayAddToButNotReadStillGetsTheLine) {
  constexpr uid_t kOtherUser = 65534;
  constexpr gid_t kOtherGroup = 65534;
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to log as a user that the log's mode binds";
  {
    std::ofstream(log_) << "";
  }
  ASSERT_EQ(::chown(log_.c_str(), kOtherUser, kOtherGroup), 0);
  fs::permissions(log_, fs::perms::owner_write);
  fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
  send_standard_error_aside();
  const auto status = xov_test::exit_status_within(std::chrono::seconds(30), [&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0) return 3;
    win32::log_line("drawer 1 opened");
    return 0;
  });
  restore_standard_error();
  ASSERT_EQ(status, 0);

  EXPECT_EQ(texts_in({log_})["drawer 1 opened"], 1);
  const std::string said = xov_test::read_text_file(errors_);
  EXPECT_EQ(said.find("is not written"), std::string::npos) << said;
}

// Programs with several threads each log numbered lines at once into a log
// that is moved aside every few kilobytes, again and again: every line is
// found once, in the log file or in one of the files it was.
TEST_F(LogEveryLine, ProgramsAndThreadsLoggingAtOnceAcrossManyMovesKeepEveryLineOnce) {
  constexpr int kPrograms = 8;
  constexpr int kThreads = 4;
  constexpr int kLines = 300;
  const auto text_of = [](int program, int thread, int line) {
    char text[64];
    std::snprintf(text, sizeof text, "program %d thread %d line %03d", program, thread, line);
    return std::string(text);
  };
  win32::set_log_rotate_bytes(4096);
  keep_moved_files = true;
  send_standard_error_aside();

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> programs;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program != 0) {
      programs.push_back(program);
      continue;
    }
    ::close(start[1]);
    char go = 0;
    (void)::read(start[0], &go, 1);  // all programs start together
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int line = 1; line <= kLines; ++line) win32::log_line(text_of(p, t, line));
      });
    }
    for (std::thread& thread : threads) thread.join();
    ::_exit(0);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t program : programs) {
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  restore_standard_error();

  std::map<std::string, int> seen = texts_in(every_log_file());
  size_t missing = 0;
  size_t repeated = 0;
  for (int p = 0; p < kPrograms; ++p) {
    for (int t = 0; t < kThreads; ++t) {
      for (int line = 1; line <= kLines; ++line) {
        const int count = seen[text_of(p, t, line)];
        missing += count == 0 ? 1 : 0;
        repeated += count > 1 ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(missing, 0u);
  EXPECT_EQ(repeated, 0u);
  EXPECT_EQ(seen.size(), static_cast<size_t>(kPrograms * kThreads * kLines)) << "lines that no program wrote";
  const std::string said = xov_test::read_text_file(errors_);
  EXPECT_EQ(said.find("is not written"), std::string::npos);
}

}  // namespace
