#pragma once
// Writing all of a byte string to an open file descriptor.
//
// A descriptor opened non-blocking (a device, a FIFO) may stop taking bytes:
// the write then waits for it, but only for the write time-out, counted from
// the last byte it took, so a stalled device cannot hold the program. A
// device that says it is ready and then takes nothing (a parallel port with a
// busy printer) is asked again after a short pause, not in a busy loop.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pb {

// Writes every byte, continuing short writes and interrupted ones. False,
// with errno set (ETIMEDOUT when the write time-out ran out), when the
// descriptor takes no more; `written` counts the bytes it took.
bool write_all(int fd, std::string_view bytes, std::size_t& written);
bool write_all(int fd, std::string_view bytes);

// Milliseconds a write may wait for the descriptor to take more bytes: 10 s
// unless set otherwise.
void set_write_timeout_ms(uint32_t ms);

}  // namespace pb
