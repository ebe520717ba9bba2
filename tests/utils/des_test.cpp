// DES text encryption through the exports, checked against OpenSSL's DES.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <random>
#include <string>

#include "tests/utils/qdutils_library.h"

namespace {

// Each member is resolved by name through QDUTILS_BIND. ok() is true only when all four resolved,
// and every test asserts it first, so a missing export fails the test instead of calling through a
// null pointer.
struct DesExports {
  decltype(&EncryStrEx) encrypt = QDUTILS_BIND(EncryStrEx);
  decltype(&EncryStrHexEx) encrypt_hex = QDUTILS_BIND(EncryStrHexEx);
  decltype(&DESryStrEx) decrypt = QDUTILS_BIND(DESryStrEx);
  decltype(&DESryStrHexEx) decrypt_hex = QDUTILS_BIND(DESryStrHexEx);
  bool ok() const { return encrypt && encrypt_hex && decrypt && decrypt_hex; }
};

// Two upper-case digits per byte, high nibble first, so a byte 0x3C gives "3C". Upper case matters
// because the results are compared with the exports' hex output as plain strings.
std::string hex_of(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The expected ciphertext: key cut or zero-filled to 8 bytes, text
// zero-filled to whole blocks, each block enciphered alone.
std::string oracle_encrypt(const std::string& text, const std::string& key) {
  // Zero-initialised, so a key shorter than 8 bytes ends in zero bytes. The loop copies at most 8
  // bytes, so key bytes past the eighth have no effect.
  DES_cblock key_block = {};
  for (std::size_t i = 0; i < key.size() && i < 8; ++i) key_block[i] = static_cast<unsigned char>(key[i]);
  DES_key_schedule schedule;
  // The unchecked form neither enforces parity nor refuses weak keys, so any random key bytes give
  // a schedule.
  DES_set_key_unchecked(&key_block, &schedule);
  std::string padded = text;
  // Rounds up to whole blocks: 9 bytes become 16 and 8 stay 8. An empty text stays empty, so its
  // ciphertext is empty too.
  padded.resize((text.size() + 7) / 8 * 8, '\0');
  std::string out(padded.size(), '\0');
  for (std::size_t i = 0; i < padded.size(); i += 8) {
    // ECB: each 8-byte block is enciphered on its own, with no chaining between blocks.
    DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(padded.data() + i),
                    reinterpret_cast<DES_cblock*>(out.data() + i), &schedule, DES_ENCRYPT);
  }
  return out;
}

std::string random_text(std::mt19937& rng, std::size_t max_len) {
  std::uniform_int_distribution<std::size_t> len(0, max_len);
  // Lengths run from 0 to max_len inclusive, so empty keys and texts occur too.
  std::uniform_int_distribution<int> byte(1, 255);  // zero ends an exported text
  std::string s(len(rng), '\0');
  for (char& c : s) c = static_cast<char>(byte(rng));
  return s;
}

// Reads two digits at a time and stops once fewer than two characters remain, so a final odd digit
// is dropped. For example, "12AB" gives the bytes 0x12 and 0xAB.
std::string bytes_of_hex(const char* hex) {
  std::string out;
  for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
    out += static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16));
  }
  return out;
}

TEST(Des, KnownAnswers) {
  DesExports des;
  ASSERT_TRUE(des.ok());
  // The classic single-block example: key 133457799BBCDFF1, block 0123456789ABCDEF.
  std::string key = bytes_of_hex("133457799BBCDFF1");
  std::string block = bytes_of_hex("0123456789ABCDEF");
  // Both key and block travel as C strings. This works only because none of their bytes is zero.
  EXPECT_STREQ(des.encrypt_hex(block.c_str(), key.c_str()), "85E813540F0AB405");
  // A 3-byte text and a 3-byte key both exercise the zero filling.
  EXPECT_STREQ(des.encrypt_hex("abc", "key"), "C44C70EADC715A3D");
  EXPECT_EQ(des.decrypt_hex("85E813540F0AB405", key.c_str()), block);
}

TEST(Des, MatchesOpenSslForRandomKeysAndTexts) {
  DesExports des;
  ASSERT_TRUE(des.ok());
  // A fixed seed makes any failing key and text repeat on every run.
  std::mt19937 rng(20261214);
  for (int i = 0; i < 300; ++i) {
    std::string key = random_text(rng, 12);
    std::string text = random_text(rng, 40);
    std::string expected = oracle_encrypt(text, key);
    // ASSERT ends the loop at the first mismatch, and the message shows the inputs in hex.
    ASSERT_EQ(des.encrypt_hex(text.c_str(), key.c_str()), hex_of(expected))
        << "text " << hex_of(text) << " key " << hex_of(key);
    // The raw form shows the ciphertext up to its first zero byte.
    EXPECT_EQ(std::string(des.encrypt(text.c_str(), key.c_str())),
              expected.substr(0, expected.find('\0')));
    // The hex form round-trips the text exactly. The zero filling is dropped on decryption, and
    // the random texts never contain zero bytes, so nothing real is lost.
    EXPECT_EQ(des.decrypt_hex(hex_of(expected).c_str(), key.c_str()), text);
    // The raw decryption takes the ciphertext as a C string, so it can only be checked when no
    // ciphertext byte is zero.
    if (expected.find('\0') == std::string::npos) {
      EXPECT_EQ(des.decrypt(expected.c_str(), key.c_str()), text);
    }
  }
}

TEST(Des, LengthsPaddingAndKeys) {
  DesExports des;
  ASSERT_TRUE(des.ok());
  EXPECT_STREQ(des.encrypt_hex("", "key"), "");
  EXPECT_STREQ(des.encrypt("", "key"), "");
  EXPECT_STREQ(des.decrypt("", "key"), "");
  // One full block gives 16 hex digits; a ninth byte starts a second block, giving 32.
  EXPECT_EQ(std::string(des.encrypt_hex("12345678", "k")).size(), 16u);
  EXPECT_EQ(std::string(des.encrypt_hex("123456789", "k")).size(), 32u);
  // Only the first 8 key bytes count; an empty key is eight zero bytes.
  EXPECT_EQ(std::string(des.encrypt_hex("text", "abcdefgh")),
            std::string(des.encrypt_hex("text", "abcdefghXYZ")));
  EXPECT_EQ(std::string(des.encrypt_hex("text", "")), hex_of(oracle_encrypt("text", std::string(8, '\0'))));
}

TEST(Des, HexDecryptionForms) {
  DesExports des;
  ASSERT_TRUE(des.ok());
  // The result is copied at once because the next call from this thread may replace the returned
  // text.
  std::string upper = des.encrypt_hex("hello, world", "secret");
  std::string lower;
  for (char c : upper) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    std::string hex;
    std::string expected;
  };
  // The first 16 hex digits are one block, which decrypts to the 8 bytes "hello, w". The 4 digits
  // after them form only 2 bytes and are dropped.
  const Case cases[] = {
      {upper, "hello, world"},
      {lower, "hello, world"},
      {upper + "Z", "hello, world"},           // a last odd character is not examined
      {upper.substr(0, 16) + "0A0B", "hello, w"},  // a partial last block is ignored
  };
  for (const Case& c : cases) EXPECT_EQ(des.decrypt_hex(c.hex.c_str(), "secret"), c.expected) << c.hex;
}

TEST(Des, TrailingZeroBytesOfTheLastBlockAreDropped) {
  DesExports des;
  ASSERT_TRUE(des.ok());
  // "ab" followed by six zero bytes that were part of the plaintext.
  std::string cipher = oracle_encrypt(std::string("ab\0\0\0\0\0\0", 8), "k");
  // The zero bytes that really belonged to the text are removed along with any filling, so the two
  // cannot be told apart.
  EXPECT_STREQ(des.decrypt_hex(hex_of(cipher).c_str(), "k"), "ab");
}

TEST(Des, NonHexTextIsRefusedAndTheResultKept) {
  DesExports des;
  ASSERT_TRUE(des.ok());
  // The pointer is kept, and copied on the next line, to show that a refused decryption leaves the
  // earlier result's text unchanged.
  const char* before = des.encrypt_hex("keep me", "k");
  std::string kept = before;
  const char* refused = des.decrypt_hex("0G", "k");
  ASSERT_NE(refused, nullptr);
  EXPECT_STREQ(refused, "Error: not a Hex String");
  EXPECT_EQ(std::string(before), kept);
  // A blank inside the string is refused like any other non-hex character.
  EXPECT_STREQ(des.decrypt_hex("12 4", "k"), "Error: not a Hex String");
}

}  // namespace
