/*
 * Turns code page 936 text into pinyin pieces: the text is converted to UTF-8, then to an ICU
 * string, and walked one code point at a time. ASCII keeps its byte. A Han-script character goes
 * through one shared ICU transliterator ("Han-Latin; Latin-ASCII") and is reduced to lower-case
 * letters. Anything else, and a Han character that yields no letters, is converted back to its
 * code page 936 bytes. pinyin_initials and copy_bounded both work from that piece list, and a
 * piece's han flag decides whether it counts as an initial and whether it may be cut.
 */
#include "platform/vendor/pinyin.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

#include <unicode/translit.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include "platform/pb/codec.h"
#include "platform/win32/layer_log.h"

namespace vendor {
namespace {

// Built once per process under call_once, so concurrent first callers wait for it. If ICU cannot
// create it, the pointer stays null, the failure is logged once, and every later call gets null.
icu::Transliterator* han_to_ascii() {
  static std::once_flag once;
  static std::unique_ptr<icu::Transliterator> instance;
  std::call_once(once, [] {
    UErrorCode status = U_ZERO_ERROR;
    instance.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
      instance.reset();
      win32::log_line("pinyin: the Han-Latin transliterator is not available");
    }
  });
  return instance.get();
}

bool is_han(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  // A failed script lookup counts as not Han.
  return uscript_getScript(c, &status) == USCRIPT_HAN && U_SUCCESS(status);
}

// Without a transliterator the character stays as it is and, having no ASCII letters, gives an
// empty string, so the caller keeps its original bytes. Non-letters left by the transliteration,
// such as spaces, are dropped, so a reading of more than one syllable runs together.
std::string syllable_of(UChar32 c) {
  icu::UnicodeString text(c);
  if (icu::Transliterator* t = han_to_ascii()) t->transliterate(text);
  std::string utf8;
  text.toUTF8String(utf8);
  std::string letters;
  for (char ch : utf8) {
    if (std::isalpha(static_cast<unsigned char>(ch))) letters += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return letters;
}

}  // namespace

std::vector<pinyin_piece> pinyin_pieces(std::string_view cp936) {
  const std::string utf8 = pb::cp936_to_utf8(cp936);
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  std::vector<pinyin_piece> pieces;
  // moveIndex32 steps over a surrogate pair as one code point, so i always lands at the start of a
  // character.
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    if (c < 0x80) {
      pieces.push_back({std::string(1, static_cast<char>(c)), false});
      continue;
    }
    if (is_han(c)) {
      std::string syllable = syllable_of(c);
      if (!syllable.empty()) {
        pieces.push_back({syllable, true});
        continue;
      }
    }
    std::string bytes;
    icu::UnicodeString(c).toUTF8String(bytes);
    pieces.push_back({pb::utf8_to_cp936(bytes), false});
  }
  return pieces;
}

std::string pinyin_initials(std::string_view cp936) {
  std::string out;
  for (const pinyin_piece& p : pinyin_pieces(cp936)) {
    // A Han piece gives its first letter, and a one-byte piece only if it is a letter or digit.
    // For example, pieces "zhong" (Han), "1" and " " give "Z1".
    const unsigned char first = static_cast<unsigned char>(p.text.empty() ? 0 : p.text[0]);
    if (p.han || (p.text.size() == 1 && std::isalnum(first))) out += static_cast<char>(std::toupper(first));
  }
  return out;
}

// Capacity counts the terminating zero, so at most capacity - 1 text bytes are written. Whole
// pieces are copied while they fit, and the first piece that does not fit ends the copy. Example:
// capacity 6 with "ni", "hao", "ma" copies "ni" (used 2), then "hao" (used 5), leaves room 0 for
// "ma", and writes "nihao" and its zero.
void copy_bounded(const std::vector<pinyin_piece>& pieces, char* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  std::size_t used = 0;
  for (const pinyin_piece& p : pieces) {
    // used never exceeds capacity - 1, so room cannot wrap below zero.
    const std::size_t room = capacity - 1 - used;
    if (p.text.size() <= room) {
      std::memcpy(buffer + used, p.text.data(), p.text.size());
      used += p.text.size();
      continue;
    }
    if (p.han) {  // a syllable may be cut; another character may not
      std::memcpy(buffer + used, p.text.data(), room);
      used += room;
    }
    break;
  }
  buffer[used] = '\0';
}

}  // namespace vendor
