// A device that keeps saying it is ready while it takes no bytes (a parallel
// port with a busy printer does this): the write still ends after the write
// time-out, and it waits instead of spinning.
//
// This program stands in its own poll() for the port layer's: while `lying`
// is set, every wait for writing is answered "ready" at once, and counted.
// A write that waits between its tries asks a few dozen times in 300 ms; one
// that spins asks many thousands of times. Counting the questions tells the
// two apart however busy the machine is, where the CPU time it used would not.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pb/fd_write.h"
#include "platform/win32/file_port.h"
#include "platform/win32/last_error.h"
#include "platform/win32/port_map.h"
#include "tests/support/pty.h"

namespace {
std::atomic<bool> lying{false};
std::atomic<int> ready_claims{0};

// The write pauses 10 ms after each "ready" that took no bytes, so a 300 ms
// stall holds about 30 of them; a loaded machine only makes the pauses longer.
constexpr int most_claims_of_a_waiting_write = 60;
}

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
  using poll_fn = int(pollfd*, nfds_t, int);
  static poll_fn* real = reinterpret_cast<poll_fn*>(::dlsym(RTLD_NEXT, "poll"));
  if (lying.load() && count == 1 && fds[0].events == POLLOUT) {
    fds[0].revents = POLLOUT;
    ++ready_claims;
    return 1;
  }
  return real(fds, count, timeout);
}

using namespace win32;

TEST(stalled_device, that_claims_to_be_ready_still_times_out_without_spinning) {
  test_pty pty;  // nobody reads the master, so its buffer fills up
  port_map::set("COM1", pty.slave_path());
  pb::set_write_timeout_ms(300);
  const HANDLE h = CreateFileA("COM1", GENERIC_WRITE, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);

  // The write runs in a child, so that a write that never ends fails the test
  // instead of hanging it.
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    lying = true;
    const std::string block(1 << 20, 'x');
    uint32_t written = 0;
    const bool ok = WriteFile(h, block.data(), static_cast<uint32_t>(block.size()), &written);
    if (ok || GetLastError() != ERROR_TIMEOUT || written >= block.size()) _exit(1);
    _exit(ready_claims.load() <= most_claims_of_a_waiting_write ? 0 : 2);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    ::usleep(10 * 1000);
  }
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    FAIL() << "the write did not end within 5 s of a 300 ms time-out";
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 1) << "the write must fail with ERROR_TIMEOUT";
  EXPECT_NE(WEXITSTATUS(status), 2) << "the write waited by spinning";
  EXPECT_GE(elapsed, std::chrono::milliseconds(300));

  CloseHandle(h);
  pb::set_write_timeout_ms(10000);
  port_map::clear();
}

// Closing a stalled terminal discards the output it still holds: a serial
// line's close would otherwise wait out the kernel's closing wait (30 s) for
// bytes the device does not take. The pseudo-terminal shows the discard: of
// what the port took, less reaches the other side.
TEST(stalled_device, closing_it_discards_the_pending_output) {
  test_pty pty;
  port_map::set("COM1", pty.slave_path());
  pb::set_write_timeout_ms(100);
  const HANDLE h = CreateFileA("COM1", GENERIC_WRITE, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const std::string block(1 << 20, 'x');
  uint32_t written = 0;
  ASSERT_FALSE(WriteFile(h, block.data(), static_cast<uint32_t>(block.size()), &written));
  ASSERT_EQ(GetLastError(), ERROR_TIMEOUT);
  ASSERT_GT(written, 0u);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_LT(pty.read_available(100).size(), written);
  pb::set_write_timeout_ms(10000);
  port_map::clear();
}

// The write path reads the last error to tell a stall from other failures;
// another thread's error never shows in it.
TEST(last_error, belongs_to_the_thread_that_set_it) {
  SetLastError(ERROR_TIMEOUT);
  std::thread other([] {
    EXPECT_EQ(GetLastError(), static_cast<uint32_t>(ERROR_SUCCESS));
    SetLastError(ERROR_ACCESS_DENIED);
  });
  other.join();
  EXPECT_EQ(GetLastError(), static_cast<uint32_t>(ERROR_TIMEOUT));
}
