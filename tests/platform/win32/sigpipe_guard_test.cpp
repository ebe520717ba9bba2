// Which writes hold SIGPIPE back: only those to a FIFO (or pipe or socket),
// the one kind of file whose write can raise it. A paced printer gets one
// byte per write, so a terminal, a printer device or a regular file must not
// pay the signal-mask calls for every byte; a FIFO whose reader leaves must
// still fail the write instead of ending the program.
//
// This program stands in its own pthread_sigmask() and sigpending() for the
// C library's: while `watching` is set on a thread, each call it makes is
// counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/pb/line_file.h"
#include "platform/win32/file_port.h"
#include "platform/win32/last_error.h"
#include "platform/win32/port_map.h"
#include "tests/support/pty.h"
#include "tests/support/temp_folder.h"

namespace {

struct signal_calls {
  int sigpipe_blocks = 0;  // pthread_sigmask calls that block SIGPIPE
  int mask_calls = 0;      // every pthread_sigmask call
  int pending_asks = 0;    // sigpending calls
};

thread_local bool watching = false;
thread_local signal_calls seen;

}  // namespace

extern "C" int pthread_sigmask(int how, const sigset_t* set, sigset_t* old) noexcept {
  using mask_fn = int(int, const sigset_t*, sigset_t*);
  static mask_fn* real = reinterpret_cast<mask_fn*>(::dlsym(RTLD_NEXT, "pthread_sigmask"));
  if (watching) {
    ++seen.mask_calls;
    if (how == SIG_BLOCK && set != nullptr && sigismember(set, SIGPIPE) == 1) ++seen.sigpipe_blocks;
  }
  return real(how, set, old);
}

extern "C" int sigpending(sigset_t* set) noexcept {
  using pending_fn = int(sigset_t*);
  static pending_fn* real = reinterpret_cast<pending_fn*>(::dlsym(RTLD_NEXT, "sigpending"));
  if (watching) ++seen.pending_asks;
  return real(set);
}

namespace {

namespace fs = std::filesystem;
using namespace win32;

constexpr int kBytes = 16;

// The signal calls `writes` makes on this thread.
signal_calls calls_during(const std::function<void()>& writes) {
  seen = {};
  watching = true;
  writes();
  watching = false;
  return seen;
}

// Writes go to files in a folder of the test's own, which is also the
// current folder (the line file opens names there).
class sigpipe_guard : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = xov_test::make_temp_folder("xov_sigpipe_");
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    for (const int fd : readers_) ::close(fd);
    port_map::clear();
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  std::string regular_file(const std::string& name) {
    std::ofstream(folder_ / name).close();
    return (folder_ / name).string();
  }
  std::string fifo(const std::string& name) {
    const std::string path = (folder_ / name).string();
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  // A FIFO with a reader that stays until the test ends (nobody drains it:
  // the test writes less than it holds).
  std::string fifo_with_reader(const std::string& name) {
    const std::string path = fifo(name);
    readers_.push_back(open_reader(path));
    EXPECT_GE(readers_.back(), 0);
    return path;
  }
  static int open_reader(const std::string& fifo) { return ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

  fs::path folder_;
  fs::path previous_;
  std::vector<int> readers_;
};

// A paced receipt's way of writing: one byte per WriteFile.
void write_bytes_one_at_a_time(HANDLE port) {
  for (int i = 0; i < kBytes; ++i) {
    uint32_t written = 0;
    EXPECT_TRUE(WriteFile(port, "x", 1, &written));
    EXPECT_EQ(written, 1u);
  }
}

signal_calls port_calls_for(const std::string& device) {
  port_map::set("COM1", device);
  const HANDLE port = CreateFileA("COM1", GENERIC_WRITE, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  EXPECT_NE(port, INVALID_HANDLE_VALUE) << device;
  const signal_calls calls = calls_during([port] { write_bytes_one_at_a_time(port); });
  CloseHandle(port);
  return calls;
}

TEST_F(sigpipe_guard, a_port_that_cannot_raise_sigpipe_costs_no_signal_calls) {
  test_pty pty;
  struct row {
    const char* kind;
    std::string device;
  };
  for (const row& r : {row{"pseudo-terminal", pty.slave_path()}, row{"character device", "/dev/null"},
                       row{"regular file", regular_file("printer.out")}}) {
    const signal_calls calls = port_calls_for(r.device);
    EXPECT_EQ(calls.mask_calls, 0) << r.kind;
    EXPECT_EQ(calls.pending_asks, 0) << r.kind;
  }
}

TEST_F(sigpipe_guard, a_port_on_a_fifo_holds_sigpipe_back_for_every_write) {
  const signal_calls calls = port_calls_for(fifo_with_reader("display"));
  EXPECT_EQ(calls.sigpipe_blocks, kBytes);
}

signal_calls line_file_calls_for(const std::string& name) {
  const int16_t file = pb::FileOpenLines(name);
  EXPECT_GT(file, 0) << name;
  const signal_calls calls = calls_during([file] {
    for (int i = 0; i < kBytes; ++i) EXPECT_EQ(pb::FileWrite(file, "x"), 1);
  });
  pb::FileClose(file);
  return calls;
}

TEST_F(sigpipe_guard, a_line_file_holds_sigpipe_back_only_on_a_fifo) {
  regular_file("lines.txt");
  const signal_calls on_file = line_file_calls_for("lines.txt");
  EXPECT_EQ(on_file.mask_calls, 0);
  EXPECT_EQ(on_file.pending_asks, 0);

  fifo_with_reader("cdisplay");
  EXPECT_EQ(line_file_calls_for("cdisplay").sigpipe_blocks, kBytes);
}

bool sigpipe_pending_or_blocked() {
  sigset_t pending;
  sigset_t mask;
  sigemptyset(&pending);
  ::sigpending(&pending);
  ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&pending, SIGPIPE) == 1 || sigismember(&mask, SIGPIPE) == 1;
}

// Runs `body` in a child process with SIGPIPE at its default action and
// answers how the child ended: its exit status, or 128 + the signal.
int in_child(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    _exit(body());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The readers leave between the open and the write: a port and a line file
// both fail the write, and the program goes on with nothing left behind.
TEST_F(sigpipe_guard, a_fifo_whose_reader_left_fails_the_write_without_ending_the_program) {
  const std::string port_fifo = fifo("display");
  const std::string line_fifo = fifo("cdisplay");
  port_map::set("COM1", port_fifo);
  const int ended = in_child([&] {
    const int readers[] = {open_reader(port_fifo), open_reader(line_fifo)};
    const HANDLE port = CreateFileA("COM1", GENERIC_WRITE, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    const int16_t file = pb::FileOpenLines("cdisplay");
    if (port == INVALID_HANDLE_VALUE || file <= 0) return 10;
    for (const int reader : readers) ::close(reader);
    uint32_t written = 0;
    if (WriteFile(port, "x", 1, &written)) return 11;
    if (GetLastError() == ERROR_SUCCESS) return 12;
    errno = 0;
    if (pb::FileWrite(file, "x") >= 0 || errno != EPIPE) return 13;
    if (sigpipe_pending_or_blocked()) return 14;
    return 0;
  });
  EXPECT_EQ(ended, 0) << "128 + " << SIGPIPE << " is the program ended by SIGPIPE";
}

}  // namespace
