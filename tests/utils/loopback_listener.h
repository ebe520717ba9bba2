#pragma once
// A TCP listener on 127.0.0.1 for the login tests. It accepts connections
// and never answers until the test lets go of them with stop(); so that a
// driver waiting on it always comes back, it also lets go by itself after
// kSilentListenerLimit.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/utils/loopback_port.h"

namespace qdutils_test {

// Far longer than any login a test waits for, even on a busy machine.
inline constexpr std::chrono::seconds kSilentListenerLimit{120};

class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    port_ = listen_on_loopback(fd_, 8);
    if (port_ == 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
      port_ = 0;
      return;
    }
    thread_ = std::thread([this] { serve(); });
  }
  ~SilentListener() { stop(); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int port() const { return port_; }
  int accepted() const { return accepted_.load(); }

  // Waits up to `limit` until `count` connections have been accepted; true
  // when they have.
  bool accepted_at_least(int count, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (accepted() < count && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return accepted() >= count;
  }

  // Closes every connection and the listener at once.
  void stop() {
    if (thread_.joinable()) {
      (void)!::write(wake_[1], "x", 1);
      thread_.join();
    }
    close_once(fd_);
    close_once(wake_[0]);
    close_once(wake_[1]);
  }

 private:
  static void close_once(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  void serve() {
    const auto deadline = std::chrono::steady_clock::now() + kSilentListenerLimit;
    std::vector<int> held;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p[] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(p, 2, static_cast<int>(left.count())) <= 0) continue;
      if (p[1].revents != 0) break;
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      held.push_back(c);
      ++accepted_;
    }
    for (int c : held) ::close(c);
  }

  int fd_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

}  // namespace qdutils_test
