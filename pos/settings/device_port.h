#pragma once
// The ports the class drives its devices on (receipt printer, cash drawer,
// customer display) and the plain byte output to them through gefunc.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class n_func;

namespace device_port {

// COM1 to COM6; names compare byte for byte (callers upper-case first).
bool is_serial(std::string_view name);
// LPT1 or LPT2.
bool is_parallel(std::string_view name);
// Any of the eight above.
inline bool is_device_port(std::string_view name) { return is_serial(name) || is_parallel(name); }

// Opens the port for writing, shared with no one; the handle, or nothing
// when it cannot be opened (or no device library is there).
std::optional<int32_t> open_for_writing(const std::string& port);

// Writes the bytes one per write, waiting `pause` milliseconds through the
// class's of_delay after each byte; a pause of 0 does not wait.
void write_each_byte(n_func& func, int32_t handle, std::string_view bytes, int32_t pause);

}  // namespace device_port
