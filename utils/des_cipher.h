#pragma once
// Single DES (64-bit blocks, 56 effective key bits) in electronic code book
// form. The round keys of one key are kept in a DesSubkeys value, so every
// caller owns its own and no state is shared between threads.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qdutils {

inline constexpr std::size_t kDesBlockSize = 8;

enum class DesMode : int { encrypt = 0, decrypt = 1 };

// The sixteen round subkeys, stored in the layout the round function reads:
// the 6-bit groups 1, 3, 5, 7 of each subkey in `even`, 2, 4, 6, 8 in `odd`,
// each group in the low six bits of a byte lane (bits 26, 18, 10, 2 up).
struct DesSubkeys {
  std::array<uint32_t, 16> even{};
  std::array<uint32_t, 16> odd{};
};

// Fills the round subkeys from 8 key bytes (the low bit of each is parity
// and takes no part).
DesSubkeys DesKeySchedule(const uint8_t key[kDesBlockSize]);

// Enciphers (mode encrypt) or deciphers (mode decrypt) one 8-byte block in
// place.
void DesBlock(const DesSubkeys& subkeys, DesMode mode, uint8_t block[kDesBlockSize]);

// Runs DesBlock over `block_count` consecutive blocks from `in` to `out`
// (they may be the same buffer).
void DesBlocks(const DesSubkeys& subkeys, DesMode mode, const uint8_t* in, uint8_t* out,
               std::size_t block_count);

}  // namespace qdutils
