#pragma once
// Pinyin of code page 936 text through ICU's Han-Latin transliteration, tones
// removed. Shared by the h2p and XOVPYM stand-ins.
#include <string>
#include <string_view>
#include <vector>

namespace vendor {

// One piece per character of the input: a Chinese character becomes its
// syllable in lower-case ASCII letters, any other character keeps its bytes.
struct pinyin_piece {
  std::string text;
  bool han = false;
};
std::vector<pinyin_piece> pinyin_pieces(std::string_view cp936);

// The pinyin code: the first letter of each syllable and each ASCII letter or
// digit of the input, in upper case; other characters are left out.
std::string pinyin_initials(std::string_view cp936);

// Copies text into buffer (capacity bytes, the terminating zero included),
// cutting it short where needed but never inside a two-byte character.
void copy_bounded(const std::vector<pinyin_piece>& pieces, char* buffer, std::size_t capacity);

}  // namespace vendor
