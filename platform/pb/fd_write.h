#pragma once
// Writing all of a byte string to an open file descriptor.
#include <string_view>

namespace pb {

// Writes every byte, continuing short writes and interrupted ones; false when
// the descriptor takes no more.
bool write_all(int fd, std::string_view bytes);

}  // namespace pb
