#include "platform/pb/fd_write.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

namespace pb {
namespace {

using steady = std::chrono::steady_clock;

std::atomic<uint32_t> write_timeout_ms{10000};

// Pause before asking again when the device said it could take bytes and
// then took none (a parallel port does this while its printer is busy).
constexpr std::chrono::milliseconds retry_pause{10};

// Waits until the descriptor takes more bytes, at most until the deadline;
// false with errno set on time-out or error.
bool wait_writable(int fd, steady::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady::now()).count();
    if (left <= 0) {
      errno = ETIMEDOUT;
      return false;
    }
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready > 0) {
      if ((p.revents & (POLLERR | POLLNVAL)) == 0) return true;
      errno = EIO;
      return false;
    }
    if (ready == 0) {
      errno = ETIMEDOUT;
      return false;
    }
    if (errno != EINTR) return false;
  }
}

// A pipe, FIFO or socket whose reader has gone answers a write with SIGPIPE,
// which ends the process unless someone handles it; the write should fail
// with EPIPE instead. While one is held, SIGPIPE is blocked for this thread; a
// SIGPIPE the write raised is taken back before the caller's mask returns,
// and one that was waiting already is left for its owner.
class sigpipe_held {
 public:
  sigpipe_held() {
    sigemptyset(&pipe_only_);
    sigaddset(&pipe_only_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    was_pending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipe_only_, &callers_mask_);
  }
  ~sigpipe_held() {
    const int error = errno;
    if (raised_ && !was_pending_) {
      const timespec no_wait{0, 0};
      while (::sigtimedwait(&pipe_only_, nullptr, &no_wait) < 0 && errno == EINTR) {
      }
    }
    ::pthread_sigmask(SIG_SETMASK, &callers_mask_, nullptr);
    errno = error;
  }
  sigpipe_held(const sigpipe_held&) = delete;
  sigpipe_held& operator=(const sigpipe_held&) = delete;
  void note_broken_pipe() { raised_ = true; }

 private:
  sigset_t pipe_only_{};
  sigset_t callers_mask_{};
  bool was_pending_ = false;
  bool raised_ = false;
};

// The time-out counts from the last byte the device took, however often it
// claims to be ready in between. The clock is read only once the device
// stops taking bytes, so a device that keeps up costs no clock reads.
bool write_until_stalled(int fd, std::string_view bytes, std::size_t& written) {
  const std::chrono::milliseconds timeout{write_timeout_ms.load()};
  std::optional<steady::time_point> stall_deadline;
  bool said_ready = false;
  written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      stall_deadline.reset();
      said_ready = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (!stall_deadline) stall_deadline = steady::now() + timeout;
    const steady::time_point deadline = *stall_deadline;
    if (said_ready) {
      const auto left = deadline - steady::now();
      if (left > steady::duration::zero()) std::this_thread::sleep_for(std::min<steady::duration>(retry_pause, left));
    }
    if (!wait_writable(fd, deadline)) return false;
    said_ready = true;
  }
  return true;
}

}  // namespace

sigpipe_risk sigpipe_risk_of_mode(mode_t mode) {
  return S_ISFIFO(mode) || S_ISSOCK(mode) ? sigpipe_risk::possible : sigpipe_risk::none;
}

sigpipe_risk sigpipe_risk_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return sigpipe_risk::possible;
  return sigpipe_risk_of_mode(st.st_mode);
}

bool write_all(int fd, std::string_view bytes, std::size_t& written, sigpipe_risk risk) {
  if (risk == sigpipe_risk::none) return write_until_stalled(fd, bytes, written);
  sigpipe_held no_sigpipe;
  const bool ok = write_until_stalled(fd, bytes, written);
  if (!ok && errno == EPIPE) no_sigpipe.note_broken_pipe();
  return ok;
}

bool write_all(int fd, std::string_view bytes, sigpipe_risk risk) {
  std::size_t written = 0;
  return write_all(fd, bytes, written, risk);
}

void set_write_timeout_ms(uint32_t ms) { write_timeout_ms.store(ms); }

}  // namespace pb
