#include "platform/pb/fd_write.h"

#include <poll.h>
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

}  // namespace

// The time-out counts from the last byte the device took, however often it
// claims to be ready in between. The clock is read only once the device
// stops taking bytes, so a device that keeps up costs no clock reads.
bool write_all(int fd, std::string_view bytes, std::size_t& written) {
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

bool write_all(int fd, std::string_view bytes) {
  std::size_t written = 0;
  return write_all(fd, bytes, written);
}

void set_write_timeout_ms(uint32_t ms) { write_timeout_ms.store(ms); }

}  // namespace pb
