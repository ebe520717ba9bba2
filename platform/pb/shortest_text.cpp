#include "platform/pb/shortest_text.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace pb {
namespace {

// The significant digits and power of ten of a shortest round-trip text
// "[-]d[.ddd]e<sign><exponent>": the value is 0.<digits> * 10^(exponent + 1).
struct scientific_parts {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

scientific_parts split_scientific(std::string_view text) {
  scientific_parts parts;
  if (text.front() == '-') {
    parts.negative = true;
    text.remove_prefix(1);
  }
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') parts.digits += c;
  }
  std::string_view exponent = text.substr(e + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), parts.exponent);
  return parts;
}

// The digits with the point after `whole` of them: zeros fill in before the
// digits (whole < 1) or after them (whole beyond the digits).
std::string place_point(std::string digits, int whole) {
  if (whole <= 0) {
    digits.insert(0, static_cast<size_t>(1 - whole), '0');
    digits.insert(1, 1, '.');
    return digits;
  }
  const size_t whole_digits = static_cast<size_t>(whole);
  if (whole_digits >= digits.size()) {
    digits.append(whole_digits - digits.size(), '0');
    return digits;
  }
  digits.insert(whole_digits, 1, '.');
  return digits;
}

}  // namespace

std::optional<std::string> shortest_decimal_text(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // "-2.2250738585072014e-308" is the longest: 24 characters.
  char buffer[32];
  const auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (status != std::errc()) return std::nullopt;
  const scientific_parts parts = split_scientific(std::string_view(buffer, static_cast<size_t>(end - buffer)));
  std::string text = place_point(parts.digits, parts.exponent + 1);
  if (parts.negative) text.insert(0, 1, '-');
  return text;
}

}  // namespace pb
