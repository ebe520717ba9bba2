#pragma once
// A pseudo-terminal standing in for a serial device: the program opens the
// slave side through the port map, the test reads the master side and looks
// at the slave's line settings.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

class pty_port {
 public:
  pty_port() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_path_ = ptsname(master_);
    // Holding the slave open keeps the line settings between the program's
    // opens and lets the test read them; raw mode passes every byte.
    slave_ = ::open(slave_path_.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    if (slave_ >= 0 && tcgetattr(slave_, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(slave_, TCSANOW, &t);
    }
  }
  ~pty_port() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  pty_port(const pty_port&) = delete;
  pty_port& operator=(const pty_port&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  const std::string& slave_path() const { return slave_path_; }

  // Every byte that has arrived, waiting at most timeout_ms for the first.
  std::string read_available(int timeout_ms = 200) {
    std::string bytes;
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, bytes.empty() ? timeout_ms : 20) > 0) {
      char buffer[256];
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
  }

  termios line() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  void set_speed(speed_t speed) {
    termios t = line();
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    tcsetattr(slave_, TCSANOW, &t);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
};
