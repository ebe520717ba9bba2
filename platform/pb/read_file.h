#pragma once
// Reading a whole file into memory.
#include <optional>
#include <string>

namespace pb {

// Every byte of the file, or nothing when it cannot be opened or read.
std::optional<std::string> read_whole_file(const std::string& path);

}  // namespace pb
