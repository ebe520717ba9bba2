#pragma once
// Simplified to traditional Chinese over code page 936 text, character by
// character. The mapping comes from ICU's Hans-Hant transliteration, turned
// once per process into a table over every double-byte character, so each
// conversion is a walk over the bytes.
#include <string>
#include <string_view>

namespace qdutils {

// The text up to its first zero byte with every simplified character that
// has a traditional form in code page 936 replaced by it; other bytes are
// kept.
std::string to_traditional(std::string_view cp936);

}  // namespace qdutils
