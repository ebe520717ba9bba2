/*
 * Implements the runtime's byte-counted text functions, number conversions and date formatting.
 * Case mapping, date formatting and fitting_length step over double-byte characters with
 * is_lead_byte. Every number conversion goes through parse_number, which splits trimmed text into
 * sign, whole digits and fraction digits. Long and Integer wrap the whole digits modulo 2^64 and
 * then truncate, while Double rebuilds plain text for strtod.
 */
#include "platform/pb/pbstring.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace pb {
namespace {

// Changes the Latin letters of the text through map, stepping over the
// trail byte of every double-byte character.
template <class Map>
std::string map_latin(std::string_view text, Map map) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    // A lead byte in the last position has no trail, so it goes through map, which leaves it
    // unchanged because it is no ASCII letter.
    if (is_lead_byte(c) && i + 1 < out.size()) {
      ++i;
      continue;
    }
    out[i] = map(out[i]);
  }
  return out;
}

size_t clamp_count(int32_t n, size_t size) {
  // Zero or negative counts give 0, so Left and Right never take a wrapped size_t.
  if (n < 1) return 0;
  return std::min(static_cast<size_t>(n), size);
}

// The whole part modulo 2^64, so that larger values keep their low bits.
uint64_t whole_value(const number_parts& n) {
  uint64_t v = 0;
  for (char c : n.whole) v = v * 10 + static_cast<uint64_t>(c - '0');
  // Two's-complement negation keeps the low bits: "-1" gives 2^64-1, whose low 32 bits read as -1
  // in Long.
  return n.negative ? ~v + 1 : v;
}

std::string two_digits(int value) {
  std::string s = std::to_string(value);
  // Pads single digits only: 5 gives "05"; 123 stays whole.
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

size_t fitting_length(std::string_view text, size_t limit) {
  size_t end = 0;
  while (end < text.size()) {
    // A lead byte at the very end counts as width 1; with limit 3, the bytes lead, trail, lead,
    // trail give 2.
    const size_t width = is_lead_byte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return end;
}

void store_in_field(char* field, size_t size, std::string_view text) {
  if (size == 0) return;
  // size - 1 leaves room for the terminating zero, which the memset supplies along with the rest
  // of the field.
  const size_t length = fitting_length(text, size - 1);
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), length);
}

std::string Upper(std::string_view text) {
  return map_latin(text, [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
}

std::string Lower(std::string_view text) {
  return map_latin(text, [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
}

std::string LeftTrim(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

std::string RightTrim(std::string_view text) {
  size_t i = text.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(0, i + 1));
}

std::string Trim(std::string_view text) { return RightTrim(LeftTrim(text)); }

int32_t Len(std::string_view text) { return static_cast<int32_t>(text.size()); }

std::string Left(std::string_view text, int32_t n) { return std::string(text.substr(0, clamp_count(n, text.size()))); }

std::string Right(std::string_view text, int32_t n) {
  size_t count = clamp_count(n, text.size());
  // count is at most size, so the subtraction cannot wrap.
  return std::string(text.substr(text.size() - count));
}

std::string Mid(std::string_view text, int32_t start) {
  // start == size is the last byte; size + 1 is already past the end.
  if (start < 1 || static_cast<size_t>(start) > text.size()) return {};
  return std::string(text.substr(static_cast<size_t>(start) - 1));
}

std::string Mid(std::string_view text, int32_t start, int32_t length) {
  if (length < 1) return {};
  // Left clamps the length, so a length past the end gives the rest of the text.
  return Left(Mid(text, start), length);
}

int32_t Pos(std::string_view text, std::string_view find, int32_t start) {
  // Without this check, find would accept a start just past the end.
  if (find.empty() || start < 1 || static_cast<size_t>(start) > text.size()) return 0;
  size_t i = text.find(find, static_cast<size_t>(start) - 1);
  return i == std::string_view::npos ? 0 : static_cast<int32_t>(i) + 1;
}

int32_t LastPos(std::string_view text, std::string_view find) {
  if (find.empty()) return 0;
  size_t i = text.rfind(find);
  return i == std::string_view::npos ? 0 : static_cast<int32_t>(i) + 1;
}

std::string Replace(std::string_view text, int32_t start, int32_t n, std::string_view replacement) {
  if (start < 1) start = 1;
  // A start past the end clamps to the size, so the replacement is appended: Replace("ab", 9, 1,
  // "x") has from 2 and count 0, giving "abx".
  size_t from = std::min(static_cast<size_t>(start) - 1, text.size());
  size_t count = n < 1 ? 0 : std::min(static_cast<size_t>(n), text.size() - from);
  std::string out(text.substr(0, from));
  out += replacement;
  out += text.substr(from + count);
  return out;
}

std::string Space(int32_t n) { return n < 1 ? std::string() : std::string(static_cast<size_t>(n), ' '); }

std::string Fill(std::string_view chars, int32_t n) {
  if (n < 1 || chars.empty()) return {};
  std::string out;
  out.reserve(static_cast<size_t>(n));
  while (out.size() < static_cast<size_t>(n)) out += chars;
  // Whole copies are appended, then the last is cut: Fill("ab", 5) builds "ababab" and keeps
  // "ababa".
  out.resize(static_cast<size_t>(n));
  return out;
}

// Only the low 8 bits are kept, so 321 gives byte 65.
std::string Char(int32_t code) { return std::string(1, static_cast<char>(code & 0xFF)); }

int32_t Asc(std::string_view text) { return text.empty() ? 0 : static_cast<unsigned char>(text[0]); }

number_parts parse_number(std::string_view text) {
  number_parts n;
  size_t i = 0;
  size_t end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  // The sign is read after trimming, so " -5 " parses but "- 5" fails at the space.
  if (i < end && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  bool point = false;
  for (; i < end; ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? n.fraction : n.whole) += c;
    } else {
      // Any other byte, such as a second point or an exponent, makes the whole text invalid:
      // "1.2.3" and "1e5" both give an empty result.
      return {};
    }
  }
  // A lone sign or point has no digits and is invalid, while ".5" and "5." are valid.
  n.valid = !n.whole.empty() || !n.fraction.empty();
  return n;
}

bool IsNumber(std::string_view text) { return parse_number(text).valid; }

// Takes Long's low 16 bits, so "65536" gives 0.
int16_t Integer(std::string_view text) { return static_cast<int16_t>(Long(text)); }

int32_t Long(std::string_view text) {
  number_parts n = parse_number(text);
  if (!n.valid) return 0;
  // Truncates to 32 bits: "4294967297" gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(whole_value(n)));
}

double Dec(std::string_view text) { return Double(text); }

double Double(std::string_view text) {
  number_parts n = parse_number(text);
  if (!n.valid) return 0;
  std::string plain;
  plain.reserve(n.whole.size() + n.fraction.size() + 4);
  if (n.negative) plain += '-';
  // Empty whole digits become 0 and a trailing 0 follows the fraction, so "5." builds "5.0" and
  // ".5" builds "0.50".
  plain += n.whole.empty() ? std::string_view("0") : std::string_view(n.whole);
  plain += '.';
  plain += n.fraction;
  plain += '0';
  return std::strtod(plain.c_str(), nullptr);
}

std::string String(int64_t value) { return std::to_string(value); }

std::string String(const date& value, std::string_view format) {
  return String(datetime{value, time{}}, format);
}

std::string String(const datetime& value, std::string_view format) {
  std::string out;
  bool after_hour = false;
  size_t i = 0;
  while (i < format.size()) {
    if (is_lead_byte(static_cast<unsigned char>(format[i])) && i + 1 < format.size()) {
      out.append(format.substr(i, 2));
      i += 2;
      continue;
    }
    // OR with 0x20 folds ASCII capitals to lower case, so YYYY and yyyy read alike. Non-letters
    // may fold too, but the fallback copies their original bytes.
    char c = static_cast<char>(format[i] | 0x20);
    size_t run = 1;
    while (i + run < format.size() && static_cast<char>(format[i + run] | 0x20) == c) ++run;
    const auto& d = value.date;
    const auto& t = value.time;
    if (c == 'y') {
      // A run of one to three y's gives two digits, so a year of 7 gives "07".
      out += run >= 4 ? std::to_string(d.year) : two_digits(d.year % 100);
    } else if (c == 'm' && after_hour) {
      out += run >= 2 ? two_digits(t.minute) : std::to_string(t.minute);
    } else if (c == 'm') {
      out += run >= 2 ? two_digits(d.month) : std::to_string(d.month);
    } else if (c == 'd') {
      out += run >= 2 ? two_digits(d.day) : std::to_string(d.day);
    } else if (c == 'h') {
      out += run >= 2 ? two_digits(t.hour) : std::to_string(t.hour);
      after_hour = true;
    } else if (c == 's') {
      out += run >= 2 ? two_digits(t.second) : std::to_string(t.second);
    } else {
      // Other runs are copied with their original case.
      out.append(format.substr(i, run));
    }
    i += run;
  }
  return out;
}

}  // namespace pb
