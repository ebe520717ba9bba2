#pragma once
// The text forms of the DES cipher: byte strings in, byte strings or
// upper-case hexadecimal out. Keys are cut or zero-filled to 8 bytes, texts
// zero-filled to whole blocks, trailing zero bytes dropped on decryption.
#include <string>
#include <string_view>

namespace qdutils {

inline constexpr std::string_view kLastCharNullError = "Error: the last char is NULL char.";
inline constexpr std::string_view kNotHexError = "Error: not a Hex String";

// A text, or the error text that took its place (one of the two above,
// zero-terminated).
struct DesResult {
  std::string text;
  std::string_view error;  // empty on success
  bool ok() const { return error.empty(); }
};

DesResult DesEncodeText(std::string_view text, std::string_view key);
DesResult DesEncodeHex(std::string_view text, std::string_view key);
std::string DesDecodeText(std::string_view cipher, std::string_view key);
DesResult DesDecodeHex(std::string_view hex, std::string_view key);

}  // namespace qdutils
