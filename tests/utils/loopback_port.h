#pragma once
// Binds a TCP socket to 127.0.0.1 on a port the system picks, for the
// stand-in servers of the login tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace qdutils_test {

// The port the socket is now bound to, or 0 when binding or reading the
// address back fails.
inline int bind_to_loopback(int fd) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    return 0;
  }
  return ntohs(addr.sin_port);
}

// Binds and listens; the port the socket listens on, or 0 when binding or
// listening fails.
inline int listen_on_loopback(int fd, int backlog) {
  const int port = bind_to_loopback(fd);
  if (port == 0 || ::listen(fd, backlog) != 0) return 0;
  return port;
}

}  // namespace qdutils_test
