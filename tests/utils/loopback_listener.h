#pragma once
// A TCP listener on 127.0.0.1 for the login tests. It accepts connections
// and never answers; after `lifetime` it closes every connection and
// itself, so a driver waiting on it always comes back.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/utils/loopback_port.h"

namespace qdutils_test {

class SilentListener {
 public:
  explicit SilentListener(std::chrono::milliseconds lifetime) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    port_ = listen_on_loopback(fd_, 8);
    if (port_ == 0) return;
    thread_ = std::thread([this, lifetime] { serve(lifetime); });
  }
  ~SilentListener() { stop(); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int port() const { return port_; }
  int accepted() const { return accepted_.load(); }
  // Waits for the end of its lifetime.
  void stop() {
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  void serve(std::chrono::milliseconds lifetime) {
    auto deadline = std::chrono::steady_clock::now() + lifetime;
    std::vector<int> held;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      held.push_back(c);
      ++accepted_;
    }
    for (int c : held) ::close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

// A loopback port where nothing listens: connecting is refused.
inline int refused_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int port = bind_to_loopback(fd);
  ::close(fd);
  return port;
}

}  // namespace qdutils_test
