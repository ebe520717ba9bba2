#pragma once
// Line definitions as the mode command and BuildCommDCBA take them:
// "9600,n,8,1", "96,o,7,2", "COM1: 9600,e,8,1,x", "baud=2400 parity=n data=8 stop=1".
#include <cstdint>
#include <optional>
#include <string_view>

namespace win32 {

struct line_settings {
  uint32_t baud = 0;
  uint8_t byte_size = 8;  // 5..8
  uint8_t parity = 0;     // NOPARITY .. SPACEPARITY
  uint8_t stop_bits = 0;  // ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS
  enum class flow { none, xon_xoff, hardware } flow_control = flow::none;
};

// Nothing when the text is not a complete, well-formed definition.
std::optional<line_settings> parse_line_definition(std::string_view text);

}  // namespace win32
