#pragma once
// Text functions with the runtime's semantics. Text is code page 936 bytes:
// every length and position counts bytes and is 1-based, and no function
// decodes characters. Upper/Lower change Latin letters only and never touch
// the trail byte of a double-byte character. Trim and its twins remove spaces
// (0x20) only. The number conversions give 0 for text that is not a number.
//
// The runtime returns null from a string function whose argument is null;
// where that matters, hold the text as pb::nstring and call through
// pb::if_value, e.g. pb::if_value(s, pb::Upper).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pb/datetime.h"

namespace pb {

using nstring = std::optional<std::string>;

// Applies f to the text, or gives null for a null text.
template <class F>
auto if_value(const nstring& text, F f) -> std::optional<decltype(f(*text))> {
  if (!text) return std::nullopt;
  return f(*text);
}

// True when the byte starts a double-byte character of code page 936.
inline bool is_lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// How many leading bytes of the text fit into `limit` bytes without cutting
// a double-byte character in two (a lead byte at the very end counts alone).
size_t fitting_length(std::string_view text, size_t limit);
// Stores the text into a char field of `size` bytes: at most size - 1 bytes,
// cut before a double-byte character that would not fit whole, then zeros.
void store_in_field(char* field, size_t size, std::string_view text);

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
// True when the texts are equal once their Latin letters are lower case: how
// the runtime matches names (sections, keys, columns, classes, functions).
inline bool equal_ignoring_case(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }
std::string Trim(std::string_view text);
std::string LeftTrim(std::string_view text);
std::string RightTrim(std::string_view text);

int32_t Len(std::string_view text);
// The first / last n bytes (all of them when n is larger; empty when n < 1).
std::string Left(std::string_view text, int32_t n);
std::string Right(std::string_view text, int32_t n);
// From byte start (1-based) for length bytes, or to the end. Empty when start
// is past the end or < 1, or length < 1.
std::string Mid(std::string_view text, int32_t start);
std::string Mid(std::string_view text, int32_t start, int32_t length);
// Position of the first occurrence of find at or after start, 0 when absent
// (case-sensitive; an empty find gives 0).
int32_t Pos(std::string_view text, std::string_view find, int32_t start = 1);
// Position of the last occurrence of find, 0 when absent.
int32_t LastPos(std::string_view text, std::string_view find);
// Replaces n bytes from start (1-based) with the replacement; a start past
// the end appends.
std::string Replace(std::string_view text, int32_t start, int32_t n, std::string_view replacement);

std::string Space(int32_t n);
// n bytes made of chars repeated (empty when n < 1 or chars is empty).
std::string Fill(std::string_view chars, int32_t n);

// One byte / the first byte's value (0 for empty text).
std::string Char(int32_t code);
int32_t Asc(std::string_view text);

// True when the text (spaces around it allowed) is a decimal number: an
// optional sign, digits with at most one point, and at least one digit.
bool IsNumber(std::string_view text);
// The parts of a decimal number text as IsNumber reads it (digits without
// sign or point); valid is false for anything else.
struct number_parts {
  bool valid = false;
  bool negative = false;
  std::string whole;
  std::string fraction;
};
number_parts parse_number(std::string_view text);
// Number conversions; 0 when the text is not a number. Integer and Long drop
// the fraction and keep the low 16 / 32 bits of a larger value.
int16_t Integer(std::string_view text);
int32_t Long(std::string_view text);
double Dec(std::string_view text);
double Double(std::string_view text);

// Decimal text of a number.
std::string String(int64_t value);
// A date or datetime through a display format: yyyy, yy, mm, m, dd, d, hh, h,
// mm/m after an hour (minutes), ss, s; other bytes are copied.
std::string String(const date& value, std::string_view format);
std::string String(const datetime& value, std::string_view format);

}  // namespace pb
