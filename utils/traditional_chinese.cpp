/*
 * Converts simplified Chinese in code page 936 text to traditional form through a 65536-entry
 * table indexed by double-byte code. The table is built on first use. Every valid lead and trail
 * pair is decoded with a strict ICU converter, and all the decoded characters go through the
 * Hans-Hant transliterator in one pass. Each Han character that changed, and whose traditional
 * form encodes back to one double-byte code, gets that code as its entry. to_traditional then only
 * looks up pairs and overwrites them in place, so the output is as long as the input up to its
 * first zero byte.
 */
#include "utils/traditional_chinese.h"

#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qdutils {
namespace {

// Replacement for each double-byte code (lead << 8 | trail); 0 keeps it.
using Table = std::array<uint16_t, 65536>;

bool is_lead(uint8_t b) { return b >= 0x81 && b <= 0xFE; }
// 0x7F is excluded from trails, leaving 190 trail values per lead.
bool is_trail(uint8_t b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that reports unmappable text instead of substituting it.
Converter strict_cp936() {
  UErrorCode status = U_ZERO_ERROR;
  Converter conv(ucnv_open("windows-936", &status));
  if (U_FAILURE(status)) return nullptr;
  // STOP callbacks make an unmappable byte pair or character fail with an error status instead of
  // becoming a substitute; decode_code and encode_code read that failure as no mapping.
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  return U_FAILURE(status) ? nullptr : std::move(conv);
}

// The one character a double-byte code stands for, or empty text.
icu::UnicodeString decode_code(UConverter* conv, uint16_t code) {
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  UChar out[4];
  UErrorCode status = U_ZERO_ERROR;
  // The converter keeps state between calls, so it is reset before each single code.
  ucnv_reset(conv);
  int32_t n = ucnv_toUChars(conv, out, 4, bytes, 2, &status);
  if (U_FAILURE(status)) return icu::UnicodeString();
  icu::UnicodeString u(out, n);
  // Anything but exactly one code point, such as an undefined pair, is treated as no character.
  return u.countChar32() == 1 ? u : icu::UnicodeString();
}

// Only Chinese characters change; the transliteration also turns the
// curly double quotes into corner brackets, which are not characters of
// the simplified script.
bool is_han(const icu::UnicodeString& ch) {
  UErrorCode status = U_ZERO_ERROR;
  UScriptCode script = uscript_getScript(ch.char32At(0), &status);
  return U_SUCCESS(status) && script == USCRIPT_HAN;
}

// The double-byte code of one character, or 0.
uint16_t encode_code(UConverter* conv, const icu::UnicodeString& ch) {
  if (ch.countChar32() != 1) return 0;
  char out[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(conv);
  int32_t n = ucnv_fromUChars(conv, out, sizeof out, ch.getBuffer(), ch.length(), &status);
  // A result other than two bytes, such as a single ASCII byte, has no double-byte code and so
  // maps to 0, which keeps the original.
  if (U_FAILURE(status) || n != 2) return 0;
  return static_cast<uint16_t>((static_cast<uint8_t>(out[0]) << 8) | static_cast<uint8_t>(out[1]));
}

// 126 leads times 190 trails gives 23940 codes, in the order build_table later pairs with the
// transliterated characters.
std::vector<uint16_t> all_double_byte_codes() {
  std::vector<uint16_t> codes;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (is_trail(static_cast<uint8_t>(trail))) codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    }
  }
  return codes;
}

// Transliterates every character at once, one per line, so that no rule
// spanning several characters can apply.
std::vector<icu::UnicodeString> transliterate_each(const std::vector<icu::UnicodeString>& chars) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> hans_to_hant(
      icu::Transliterator::createInstance("Hans-Hant", UTRANS_FORWARD, status));
  // Without the transliterator every character maps to itself, so the table stays all zero.
  if (U_FAILURE(status) || !hans_to_hant) return chars;
  icu::UnicodeString joined;
  for (const auto& c : chars) joined.append(c).append(u'\n');
  hans_to_hant->transliterate(joined);
  std::vector<icu::UnicodeString> out;
  out.reserve(chars.size());
  int32_t start = 0;
  for (int32_t end = joined.indexOf(u'\n'); end >= 0; end = joined.indexOf(u'\n', start)) {
    out.emplace_back(joined, start, end - start);
    start = end + 1;
  }
  // If the transliteration changed the number of newlines, characters can no longer be paired with
  // their results, so the input is returned and no entry changes.
  if (out.size() != chars.size()) return chars;
  return out;
}

std::unique_ptr<Table> build_table() {
  auto table = std::make_unique<Table>();  // value-initialised: all zero
  Converter conv = strict_cp936();
  // Without a converter the table stays all zero and to_traditional returns its input unchanged up
  // to the first zero byte.
  if (!conv) return table;
  std::vector<uint16_t> codes = all_double_byte_codes();
  std::vector<icu::UnicodeString> chars;
  chars.reserve(codes.size());
  for (uint16_t code : codes) chars.push_back(decode_code(conv.get(), code));
  std::vector<icu::UnicodeString> mapped = transliterate_each(chars);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Entries stay 0 for undecodable codes, unchanged characters and non-Han ones; encode_code may
    // also yield 0 when the traditional form is not in code page 936.
    if (chars[i].isEmpty() || mapped[i] == chars[i] || !is_han(chars[i])) continue;
    (*table)[codes[i]] = encode_code(conv.get(), mapped[i]);
  }
  return table;
}

const Table& table() {
  // The function-local static is initialised once, thread-safely by the language's rules, so the
  // first caller pays for building the table.
  static const std::unique_ptr<Table> built = build_table();
  return *built;
}

}  // namespace

std::string to_traditional(std::string_view cp936) {
  // Bytes after a zero byte are dropped, not copied.
  cp936 = cp936.substr(0, cp936.find('\0'));
  const Table& map = table();
  std::string out(cp936);
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    auto lead = static_cast<uint8_t>(out[i]);
    if (!is_lead(lead)) continue;
    auto trail = static_cast<uint8_t>(out[i + 1]);
    // With a valid lead but an invalid trail, the next byte is examined afresh as a possible lead.
    if (!is_trail(trail)) continue;
    uint16_t to = map[static_cast<uint16_t>(lead << 8 | trail)];
    if (to != 0) {
      out[i] = static_cast<char>(to >> 8);
      out[i + 1] = static_cast<char>(to & 0xFF);
    }
    // A valid pair is consumed whole whether or not it was replaced, so its trail byte is never
    // read as a lead. A lead in the last byte is left as it is, because the loop needs i + 1 in
    // range.
    ++i;
  }
  return out;
}

}  // namespace qdutils
