#include "pos/n_func.h"

// Fields are the stretches between occurrences of the byte c, numbered from
// 1; the byte is matched alone, also inside a two-byte character.
std::string n_func::pub_f_xsubs(const std::string& s, char c, int16_t n) {
  if (n < 1) return "";
  size_t begin = 0;
  for (int16_t field = 1; field < n; ++field) {
    size_t separator = s.find(c, begin);
    if (separator == std::string::npos) return "";
    begin = separator + 1;
  }
  size_t end = s.find(c, begin);
  return s.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}
