#pragma once
// A pseudo-terminal for port tests: the slave side stands in for a serial
// device (map a port name to slave_path()), the test reads what arrived on
// the master side and inspects the line settings.
//
//   test_pty pty;
//   win32::port_map::set("COM1", pty.slave_path());
//   ... write to COM1 ...
//   EXPECT_EQ(pty.read_available(), "\x1b" "p");
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

class test_pty {
 public:
  test_pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    const char* name = ::ptsname(master_);
    if (name == nullptr) throw std::runtime_error("no pty name");
    slave_path_ = name;
    // Keeps the slave side alive (and its settings) between the opens under test.
    keeper_ = ::open(slave_path_.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  }
  ~test_pty() {
    if (keeper_ >= 0) ::close(keeper_);
    if (master_ >= 0) ::close(master_);
  }
  test_pty(const test_pty&) = delete;
  test_pty& operator=(const test_pty&) = delete;

  const std::string& slave_path() const { return slave_path_; }

  // Everything that arrived within timeout_ms of the last byte.
  std::string read_available(int timeout_ms = 100) {
    std::string out;
    char buf[4096];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, timeout_ms) > 0 && (p.revents & POLLIN) != 0) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

  // What the slave side writes until `size` bytes have come or `limit_ms`
  // has passed, for writers that pace their output or write from another
  // process, so that a slow machine is not taken for a short write.
  std::string read_at_least(std::size_t size, int limit_ms = 5000) {
    std::string out;
    char buf[4096];
    pollfd p{master_, POLLIN, 0};
    for (int waited = 0; out.size() < size && waited < limit_ms; waited += 50) {
      if (::poll(&p, 1, 50) <= 0 || (p.revents & POLLIN) == 0) continue;
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out + read_available(300);
  }

  // The slave's current line settings.
  termios settings() const {
    termios tio{};
    ::tcgetattr(keeper_, &tio);
    return tio;
  }
  void set_settings(const termios& tio) const { ::tcsetattr(keeper_, TCSANOW, &tio); }

 private:
  int master_ = -1;
  int keeper_ = -1;
  std::string slave_path_;
};
