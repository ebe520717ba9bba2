#pragma once
// A minimal SQL Server stand-in on 127.0.0.1 for the login tests: it answers
// the pre-login without encryption, records the login's user, password,
// database and TDS version, accepts every TDS 7 login in the version it asks
// for (and closes the connection on a login of an older protocol)
// and answers every later request with DONE. It serves one connection and
// stops by itself after `lifetime`.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/utils/loopback_port.h"

namespace qdutils_test {

struct Tds7Login {
  std::u16string user;
  std::u16string password;
  std::u16string database;
  unsigned version = 0;  // the TDS version's first byte: 0x74 for 7.4, 0x72 for 7.2
};

class FakeTdsServer {
 public:
  explicit FakeTdsServer(std::chrono::milliseconds lifetime,
                         std::chrono::milliseconds login_delay = std::chrono::milliseconds(0))
      : lifetime_(lifetime), login_delay_(login_delay) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    port_ = listen_on_loopback(fd_, 4);
    if (port_ == 0) return;
    deadline_ = std::chrono::steady_clock::now() + lifetime_;
    thread_ = std::thread([this] { serve(); });
  }
  ~FakeTdsServer() { stop(); }
  FakeTdsServer(const FakeTdsServer&) = delete;
  FakeTdsServer& operator=(const FakeTdsServer&) = delete;

  int port() const { return port_; }
  void stop() {
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  std::optional<Tds7Login> login() {
    std::lock_guard lock(mutex_);
    return login_;
  }
  // True once a login of a protocol before TDS 7 (4.2, 5.0) reached it; it
  // refuses such a login.
  bool older_login() {
    std::lock_guard lock(mutex_);
    return older_login_;
  }
  // True once the client closed the connection after its login.
  bool client_closed() {
    std::lock_guard lock(mutex_);
    return client_closed_;
  }

 private:
  using Bytes = std::vector<uint8_t>;

  int millis_left() const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
  }

  bool read_exact(int c, uint8_t* out, std::size_t n) {
    while (n > 0) {
      pollfd p{c, POLLIN, 0};
      int wait = millis_left();
      if (wait == 0 || ::poll(&p, 1, wait) <= 0) return false;
      ssize_t got = ::read(c, out, n);
      if (got <= 0) return false;
      out += got;
      n -= static_cast<std::size_t>(got);
    }
    return true;
  }

  // One whole message (all packets up to end of message): type and payload.
  std::optional<std::pair<uint8_t, Bytes>> read_message(int c) {
    Bytes payload;
    for (;;) {
      uint8_t header[8];
      if (!read_exact(c, header, sizeof header)) return std::nullopt;
      std::size_t length = (std::size_t{header[2]} << 8) | header[3];
      if (length < 8) return std::nullopt;
      std::size_t start = payload.size();
      payload.resize(start + length - 8);
      if (!read_exact(c, payload.data() + start, length - 8)) return std::nullopt;
      if (header[1] & 0x01) return std::make_pair(header[0], payload);
    }
  }

  static void send_reply(int c, const Bytes& payload) {
    Bytes packet = {0x04, 0x01, 0, 0, 0, 0, 1, 0};
    std::size_t length = payload.size() + 8;
    packet[2] = static_cast<uint8_t>(length >> 8);
    packet[3] = static_cast<uint8_t>(length);
    packet.insert(packet.end(), payload.begin(), payload.end());
    std::size_t sent = 0;
    while (sent < packet.size()) {
      ssize_t n = ::write(c, packet.data() + sent, packet.size() - sent);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  static Bytes prelogin_reply() {
    // VERSION at 11 (6 bytes), ENCRYPTION at 17 (1 byte: not supported).
    return {0x00, 0, 11, 0, 6, 0x01, 0, 17, 0, 1, 0xFF, 11, 0, 0, 0, 0, 0, 0x02};
  }

  static void put16le(Bytes& b, unsigned v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }

  Bytes login_reply() const {
    Bytes ack = {0x01, version_[0], version_[1], version_[2], version_[3]};
    const char16_t name[] = u"fake";
    ack.push_back(4);
    for (int i = 0; i < 4; ++i) put16le(ack, name[i]);
    ack.insert(ack.end(), {1, 0, 0, 0});
    Bytes reply = {0xAD};
    put16le(reply, static_cast<unsigned>(ack.size()));
    reply.insert(reply.end(), ack.begin(), ack.end());
    append_done(reply);
    return reply;
  }

  void append_done(Bytes& b) const {
    b.insert(b.end(), {0xFD, 0, 0, 0, 0, 0, 0, 0, 0});
    if (version_[0] >= 0x72) b.insert(b.end(), {0, 0, 0, 0});
  }

  static std::u16string field(const Bytes& p, std::size_t at, bool password) {
    if (p.size() < at + 4) return {};
    std::size_t offset = p[at] | (p[at + 1] << 8);
    std::size_t chars = p[at + 2] | (p[at + 3] << 8);
    std::u16string out;
    for (std::size_t i = 0; i < chars && offset + 2 * i + 1 < p.size(); ++i) {
      uint8_t lo = p[offset + 2 * i];
      uint8_t hi = p[offset + 2 * i + 1];
      if (password) {
        lo = static_cast<uint8_t>(lo ^ 0xA5);
        lo = static_cast<uint8_t>((lo << 4) | (lo >> 4));
        hi = static_cast<uint8_t>(hi ^ 0xA5);
        hi = static_cast<uint8_t>((hi << 4) | (hi >> 4));
      }
      out.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return out;
  }

  void record_login(const Bytes& p) {
    if (p.size() < 72) return;
    // TDS version as sent (little-endian) becomes the acknowledged one.
    version_ = {p[7], p[6], p[5], p[4]};
    Tds7Login login{field(p, 40, false), field(p, 44, true), field(p, 68, false), version_[0]};
    std::lock_guard lock(mutex_);
    login_ = login;
  }

  void serve_connection(int c) {
    while (auto message = read_message(c)) {
      auto& [type, payload] = *message;
      if (type == 0x12) {
        send_reply(c, prelogin_reply());
      } else if (type == 0x02) {
        std::lock_guard lock(mutex_);
        older_login_ = true;
        break;
      } else if (type == 0x10) {
        record_login(payload);
        std::this_thread::sleep_for(std::min(login_delay_, std::chrono::milliseconds(millis_left())));
        send_reply(c, login_reply());
      } else {
        Bytes done;
        append_done(done);
        send_reply(c, done);
      }
    }
    std::lock_guard lock(mutex_);
    client_closed_ = millis_left() > 0;
  }

  void serve() {
    pollfd p{fd_, POLLIN, 0};
    int wait = millis_left();
    if (wait == 0 || ::poll(&p, 1, wait) <= 0) return;
    int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    serve_connection(c);
    ::close(c);
  }

  std::chrono::milliseconds lifetime_;
  std::chrono::milliseconds login_delay_;
  std::chrono::steady_clock::time_point deadline_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::array<uint8_t, 4> version_ = {0x74, 0, 0, 4};
  std::mutex mutex_;
  std::optional<Tds7Login> login_;
  bool client_closed_ = false;
  bool older_login_ = false;
};

}  // namespace qdutils_test
