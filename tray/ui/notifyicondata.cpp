#include "tray/ui/notifyicondata.h"

#include <cstring>

namespace {

bool lead_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

// How many bytes of `text` fit into `limit` without splitting a character.
std::size_t fitting_length(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t width = lead_byte(text[end]) && end + 1 < text.size() ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return end;
}

}  // namespace

void store_ansi_text(char* field, std::size_t size, std::string_view text) {
  if (size == 0) return;
  const std::size_t length = fitting_length(text, size - 1);
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), length);
}
