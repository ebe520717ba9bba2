// A log line never waits long for the log file: a log file that is a FIFO,
// a device, or a file another opening holds locked costs a line its bounded
// wait at most, and every line still reaches standard error. Each case logs
// in a forked child, so that a line that waits for ever fails the test
// instead of hanging it, and so that what the program says once per process
// is seen afresh.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pb/file_problem.h"
#include "platform/win32/layer_log.h"
#include "tests/support/file_text.h"
#include "tests/support/forked_child.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A line that waits for ever is what this limit catches: it stays far above
// the 100 ms a line may wait for the lock, also for a forked child that a
// busy machine runs slowly.
constexpr std::chrono::milliseconds kLineLimit = 30s;

const std::vector<std::string> kTexts = {"write to COM1 (/dev/ttyS0) failed", "mainboard drawer 2 is not configured"};

using xov_test::occurrences;

class LogNeverWaits : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = xov_test::make_temp_folder("xov_log_wait_");
    log_ = dir_ / "xovreg.log";
    errors_ = dir_ / "errors.txt";
  }
  void TearDown() override {
    ::unsetenv("XOV_LOG_FILE");
    fs::remove_all(dir_);
  }

  // Logs every text of kTexts at once, each from its own thread, in a forked
  // child whose standard error goes to errors_; `before` runs in the child
  // first. 0 when every line returned within kLineLimit.
  std::optional<int> log_in_child(const fs::path& log, const std::function<void()>& before = {}) {
    ::setenv("XOV_LOG_FILE", log.c_str(), 1);
    return xov_test::exit_status_within(kLineLimit, [&] {
      const int err = ::open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) return 2;
      if (before) before();
      std::vector<std::thread> threads;
      for (const std::string& text : kTexts) threads.emplace_back([&text] { win32::log_line(text); });
      for (std::thread& thread : threads) thread.join();
      return 0;
    });
  }

  std::string errors() const { return xov_test::read_text_file(errors_); }

  void expect_every_line_on_standard_error() const {
    const std::string said = errors();
    for (const std::string& text : kTexts) EXPECT_EQ(occurrences(said, "xovreg: " + text + "\n"), 1u) << said;
  }

  fs::path dir_;
  fs::path log_;
  fs::path errors_;
};

// A FIFO whose reader holds it open but has stopped reading: its buffer is
// full. The returned descriptor is the reader's end.
int fifo_with_stopped_reader(const fs::path& fifo) {
  if (::mkfifo(fifo.c_str(), 0600) != 0) return -1;
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  const std::string block(4096, 'f');
  while (::write(writer, block.data(), block.size()) > 0) {
  }
  ::close(writer);
  return reader;
}

// Another user's log files in a folder every user may write are not written:
// each is named once, with whose it is and why, however many lines follow.
TEST_F(LogNeverWaits, AnotherUsersLogIsNotWrittenAndEachIsNamedOnceWithWhoseItIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kOther = 4303;
  const fs::path other_log = dir_ / "other.log";
  for (const fs::path& log : {log_, other_log}) {
    std::ofstream(log) << "his\n";
    ASSERT_EQ(::chown(log.c_str(), kOther, kOther), 0);
  }
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  const auto log_to_other_log_first = [&] {
    ::setenv("XOV_LOG_FILE", other_log.c_str(), 1);
    win32::log_line("a line for the other log");
    win32::log_line("and another");
    ::setenv("XOV_LOG_FILE", log_.c_str(), 1);
  };
  EXPECT_EQ(log_in_child(log_, log_to_other_log_first), 0);
  expect_every_line_on_standard_error();
  for (const fs::path& log : {log_, other_log}) {
    const std::string why = "xovreg: the log file " + log.string() + " is not written: refused: it belongs to user " +
                            pb::user_name(kOther) + ", and its folder " + dir_.string() +
                            " may be written by every user";
    EXPECT_EQ(occurrences(errors(), why), 1u) << errors();
    EXPECT_EQ(xov_test::read_text_file(log), "his\n");
  }
}

TEST_F(LogNeverWaits, ALogThatIsNotARegularFileIsNotWrittenAndSaysWhyOnce) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir, int& reader)> make_log;
    const char* kind;
  };
  const Case cases[] = {
      {"a FIFO without a reader",
       [](const fs::path& dir, int&) {
         ::mkfifo((dir / "xovreg.log").c_str(), 0600);
         return dir / "xovreg.log";
       },
       "a FIFO"},
      {"a FIFO whose reader stopped reading",
       [](const fs::path& dir, int& reader) {
         reader = fifo_with_stopped_reader(dir / "xovreg.log");
         return dir / "xovreg.log";
       },
       "a FIFO"},
      {"a device", [](const fs::path&, int&) { return fs::path("/dev/null"); }, "a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(log_);
    int reader = -1;
    const fs::path log = c.make_log(dir_, reader);
    EXPECT_EQ(log_in_child(log), 0) << "a line waited for the log";
    expect_every_line_on_standard_error();
    const std::string why =
        "xovreg: the log file " + log.string() + " is not written: it is " + c.kind + ", not a regular file";
    EXPECT_EQ(occurrences(errors(), why), 1u) << errors();
    if (reader < 0) continue;
    std::string in_fifo;
    char chunk[4096];
    for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;) in_fifo.append(chunk, static_cast<size_t>(n));
    EXPECT_EQ(in_fifo.find("xovreg"), std::string::npos) << "a line went into the FIFO";
    ::close(reader);
  }
}

// Read access is enough to hold a file's lock. While another opening holds
// the log's lock, each line waits its bounded time at most, a line of
// another thread does not wait behind it, and both are added to the log.
TEST_F(LogNeverWaits, ALogHeldLockedByAnotherOpeningCostsALineItsBoundedWaitOnly) {
  const auto lock_log = [this] {
    const int fd = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC);
    return fd >= 0 && ::flock(fd, LOCK_EX) == 0;  // kept open: the lock stays
  };
  struct Case {
    const char* name;
    bool locked_by_the_logging_program;
  };
  const Case cases[] = {{"another program holds the lock", false}, {"another opening in the same program", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(log_);
    std::ofstream(log_) << "";
    int held = -1;
    if (!c.locked_by_the_logging_program) {
      held = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(held, LOCK_EX), 0);
    }
    const auto status = log_in_child(log_, [&] {
      if (c.locked_by_the_logging_program && !lock_log()) ::_exit(3);
    });
    if (held >= 0) ::close(held);
    EXPECT_EQ(status, 0) << "a line waited for the lock";
    expect_every_line_on_standard_error();
    const std::string logged = xov_test::read_text_file(log_);
    for (const std::string& text : kTexts) EXPECT_EQ(occurrences(logged, " xovreg: " + text + "\n"), 1u) << logged;
  }
}

}  // namespace
