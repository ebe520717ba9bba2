#pragma once
// Case folding of names and words the port layer compares: every byte goes
// through std::tolower / std::toupper of the C library, one byte at a time.
#include <cctype>
#include <string>
#include <string_view>

namespace win32 {

inline std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

inline std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace win32
