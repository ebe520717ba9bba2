#pragma once
// Writing a receipt text to the printer's port: opened, written one byte per
// write with the pause of key "print_time" after each byte, and closed within
// one call.
#include <optional>
#include <string>

class n_func;

namespace receipt {

// The upper-cased port name when it is one of COM1..COM6, LPT1, LPT2;
// nothing otherwise.
std::optional<std::string> receipt_port_name(const std::string& printer);

// The pause after each byte: "print_time" of section "pos" when it lies in
// 0..39, otherwise 8.
int32_t pause_per_byte(const std::string& initfile);

// Opens the port and, unless the text is null, writes it byte by byte with
// the pauses; always closes what it opened. Nothing happens when the port
// cannot be opened.
void write_to_port(n_func& func, const std::string& port, const std::optional<std::string>& text);

}  // namespace receipt
