/*
 * Byte-level helpers the display drivers build frames from: a cut at a zero byte, the length rule,
 * the amount byte map, space padding to a width and the ESC "Q" line frames.
 */
#include "pos/display/display_text.h"

#include <algorithm>

#include "platform/pb/pbstring.h"

namespace display_text {
namespace {

constexpr std::size_t kLongestWithPoint = 12;
constexpr std::size_t kLongestWithoutPoint = 11;
constexpr int32_t kHighestByte = 255;

bool is_amount_byte(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

}  // namespace

// With no zero byte, find gives npos and substr keeps the whole text.
std::string_view piece(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

bool passes_length_rule(std::string_view text) {
  const std::string trimmed = pb::Trim(text);
  // The point may sit anywhere in the untrimmed text, so "123456789012" fails: 12 bytes with no
  // point.
  const bool has_point = text.find('.') != std::string_view::npos;
  return trimmed.size() <= (has_point ? kLongestWithPoint : kLongestWithoutPoint);
}

std::string amount_bytes(std::string_view text) {
  std::string mapped(text);
  std::ranges::replace_if(mapped, [](char c) { return !is_amount_byte(c); }, ';');
  return mapped;
}

std::string_view between_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // For "  12.5 ", first is 2 and last is 5, so substr(2, 4) is "12.5".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string right_aligned(std::string_view text, int32_t n) {
  if (n < 1) return {};
  // The n leading spaces make every cut full width: "12" at 5 gives "   12", and "123456" at 4
  // keeps "3456".
  return pb::Right(pb::Space(n) + std::string(text), n);
}

std::string left_aligned(std::string_view text, int32_t n) {
  if (n < 1) return {};
  return pb::Left(std::string(text) + pb::Space(n), n);
}

std::string decimal_digits(int64_t value) { return std::to_string(value); }

char lamp_byte(int32_t value) { return static_cast<char>(std::clamp(value, 0, kHighestByte)); }

std::string upper_line(std::string_view text) { return "\x1bQA" + std::string(piece(text)) + "\r"; }

std::string lower_line(std::string_view text) { return "\x1bQB" + std::string(piece(text)) + "\r"; }

}  // namespace display_text
