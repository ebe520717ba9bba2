/*
 * Applies the DES block functions to whole strings. subkeys_for turns the key into subkeys, and
 * encryption zero-pads the text to 8-byte blocks. Decryption removes that padding by stripping
 * trailing zero bytes. The hex forms wrap the raw forms with to_hex and from_hex.
 */
#include "utils/des_text.h"

#include <cstdint>
#include <optional>

#include "utils/des_cipher.h"

namespace qdutils {
namespace {

DesSubkeys subkeys_for(std::string_view key) {
  uint8_t bytes[kDesBlockSize] = {};
  // A longer key is cut to 8 bytes; a shorter one leaves the remaining bytes zero.
  for (std::size_t i = 0; i < key.size() && i < kDesBlockSize; ++i) {
    bytes[i] = static_cast<uint8_t>(key[i]);
  }
  return DesKeySchedule(bytes);
}

uint8_t* bytes_of(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }

DesResult failure(std::string_view error) { return DesResult{std::string(), error}; }

std::string to_hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<uint8_t>(c);
    // For example, byte 0x3F gives '3' then 'F'.
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0xF]);
  }
  return hex;
}

std::optional<uint8_t> nibble(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

// Pairs of digits from the start; a last single character is not looked at.
std::optional<std::string> from_hex(std::string_view hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  // "ABC" gives the single byte 0xAB. A non-hex character in any pair makes the whole conversion
  // fail.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    auto high = nibble(hex[i]);
    auto low = nibble(hex[i + 1]);
    if (!high || !low) return std::nullopt;
    bytes.push_back(static_cast<char>((*high << 4) | *low));
  }
  return bytes;
}

}  // namespace

DesResult DesEncodeText(std::string_view text, std::string_view key) {
  // A text ending in a zero byte is refused, because decoding strips trailing zeros and would lose
  // that byte.
  if (!text.empty() && text.back() == '\0') return failure(kLastCharNullError);
  DesSubkeys subkeys = subkeys_for(key);
  std::string out(text);
  // The length rounds up to whole blocks: 10 bytes become 16, and an empty text stays empty.
  out.resize((text.size() + kDesBlockSize - 1) / kDesBlockSize * kDesBlockSize, '\0');
  DesBlocks(subkeys, DesMode::encrypt, bytes_of(out), bytes_of(out), out.size() / kDesBlockSize);
  return DesResult{std::move(out), {}};
}

DesResult DesEncodeHex(std::string_view text, std::string_view key) {
  DesResult raw = DesEncodeText(text, key);
  if (!raw.ok()) return raw;
  return DesResult{to_hex(raw.text), {}};
}

std::string DesDecodeText(std::string_view cipher, std::string_view key) {
  DesSubkeys subkeys = subkeys_for(key);
  // A partial trailing block is dropped: 13 bytes decode only the first 8.
  std::string out(cipher.substr(0, cipher.size() / kDesBlockSize * kDesBlockSize));
  DesBlocks(subkeys, DesMode::decrypt, bytes_of(out), bytes_of(out), out.size() / kDesBlockSize);
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

DesResult DesDecodeHex(std::string_view hex, std::string_view key) {
  std::optional<std::string> bytes = from_hex(hex);
  // Invalid hex returns the error text without decrypting anything.
  if (!bytes) return failure(kNotHexError);
  return DesResult{DesDecodeText(*bytes, key), {}};
}

}  // namespace qdutils
