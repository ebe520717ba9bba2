#pragma once
// Writing all of a byte string to an open file descriptor.
//
// A descriptor opened non-blocking (a device, a FIFO) may stop taking bytes:
// the write then waits for it, but only for the write time-out, counted from
// the last byte it took, so a stalled device cannot hold the program. A
// device that says it is ready and then takes nothing (a parallel port with a
// busy printer) is asked again after a short pause, not in a busy loop.
//
// A pipe, FIFO or socket whose reader has gone answers a write with SIGPIPE,
// which would end the program: on such a descriptor the write holds the
// signal back and fails with EPIPE instead. Holding it back costs three
// system calls per write, which a paced printer (one byte per write) pays
// for every byte; a terminal, a printer device or a regular file can never
// raise the signal and skips them. The opener tells which it is, once:
//
//   const pb::sigpipe_risk risk = pb::sigpipe_risk_of(fd);  // at open
//   pb::write_all(fd, bytes, risk);                          // every write
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pb {

// Whether a write to a descriptor can raise SIGPIPE.
enum class sigpipe_risk : bool {
  none,      // a terminal, a device, a regular file
  possible,  // a pipe, a FIFO, a socket, or a descriptor of unknown kind
};

// The risk of a file of type `mode` (st_mode, as fstat gives it).
sigpipe_risk sigpipe_risk_of_mode(mode_t mode);
// The risk of an open descriptor; `possible` when fstat cannot tell.
sigpipe_risk sigpipe_risk_of(int fd);

// Writes every byte, continuing short writes and interrupted ones. False,
// with errno set (ETIMEDOUT when the write time-out ran out, EPIPE when the
// reader has gone), when the descriptor takes no more; `written` counts the
// bytes it took. A caller that does not know the descriptor's kind leaves
// `risk` at `possible`.
bool write_all(int fd, std::string_view bytes, std::size_t& written, sigpipe_risk risk = sigpipe_risk::possible);
bool write_all(int fd, std::string_view bytes, sigpipe_risk risk = sigpipe_risk::possible);

// Milliseconds a write may wait for the descriptor to take more bytes: 10 s
// unless set otherwise.
void set_write_timeout_ms(uint32_t ms);

}  // namespace pb
