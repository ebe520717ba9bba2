#include "pos/n_func.h"

namespace {

bool is_blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Pads `text` with blanks to `width` bytes; a text as wide or wider comes
// back unchanged, a blank or empty text becomes `width` blanks.
std::string pad_to_width(const std::string& text, int16_t width, int16_t alignment) {
  if (width < 1) return "";
  const size_t wanted = static_cast<size_t>(width);
  if (is_blank(text)) return std::string(wanted, ' ');
  if (text.size() >= wanted) return text;
  const size_t spaces = wanted - text.size();
  if (alignment == 3) return std::string(spaces, ' ') + text;
  if (alignment == 2) return std::string(spaces / 2, ' ') + text + std::string(spaces - spaces / 2, ' ');
  return text + std::string(spaces, ' ');
}

}  // namespace

std::string n_func::of_xlen_str(const std::string& oldstr, int16_t xlen, int16_t alignment) {
  return pad_to_width(oldstr, xlen, alignment);
}

std::string n_func::pos_f_xlen_str(const std::string& oldstr, int16_t xlen, int16_t alignment) {
  return pad_to_width(oldstr, xlen, alignment);
}
