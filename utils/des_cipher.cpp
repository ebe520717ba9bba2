/*
 * Implements single-block DES with tables built at compile time. The initial and final
 * permutations become eight byte-indexed lookup tables, and each S-box is merged with the round
 * permutation into one 64-entry table. DesKeySchedule lays out the sixteen subkeys to match
 * des_round. crypt64 runs the permutation, sixteen Feistel rounds and the inverse permutation,
 * keeping both halves turned right by one bit so the expansion needs only shifts and masks. All
 * tables are read-only.
 */
#include "utils/des_cipher.h"

#include <cstring>
#include <span>

namespace qdutils {
namespace {

// Bit numbers count from 1, the most significant bit of the first byte.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t kRoundPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23,
                                           26, 5, 18, 31, 10, 2,  8,  24, 14, 32, 27,
                                           3,  9, 19, 13, 30, 6,  22, 11, 4,  25};

constexpr uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr uint8_t kPermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// Left-turn count of both 28-bit key halves before each round's subkey is taken; the turns
// accumulate across rounds.
constexpr uint8_t kKeyRotations[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Row r, column c of box b sits at kSubstitution[b][r * 16 + c]; make_sp_tables computes r and c.
constexpr uint8_t kSubstitution[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,
     0,  15, 7,  4, 14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3, 8,
     4,  1,  14, 8, 13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5, 0,
     15, 12, 8,  2, 4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6, 13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10,
     3,  13, 4,  7,  15, 2,  8,  14, 12, 0, 1,  10, 6,  9, 11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,  9,  3, 2,  15,
     13, 8,  10, 1,  3,  15, 4,  2,  11, 6, 7,  12, 0,  5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
     13, 7,  0,  9,  3, 4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8, 15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
     1,  10, 13, 0,  6, 9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15,
     13, 8,  11, 5, 6,  15, 0,  3,  4,  7, 2, 12, 1,  10, 14, 9,
     10, 6,  9,  0, 12, 11, 7,  13, 15, 1, 3, 14, 5,  2,  8,  4,
     3,  15, 0,  6, 10, 1,  13, 8,  9,  4, 5, 11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,
     14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9, 8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3, 0,  14,
     11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3},
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
     10, 15, 4,  2,  7, 12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
     9,  14, 15, 5,  2, 8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
     4,  3,  2,  12, 9, 5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9, 7,  5,  10, 6, 1,
     13, 0,  11, 7,  4,  9, 1,  10, 14, 3,  5, 12, 2,  15, 8, 6,
     1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6, 8,  0,  5,  9, 2,
     6,  11, 13, 8,  1,  4, 10, 7,  9,  5,  0, 15, 14, 2,  3, 12},
    {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
     1,  15, 13, 8, 10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
     7,  11, 4,  1, 9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
     2,  1,  14, 7, 4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

// The & 31 keeps n = 0 from shifting by 32, which is undefined for a 32-bit value; a turn by 0
// returns v unchanged.
constexpr uint32_t rotr32(uint32_t v, unsigned n) { return (v >> n) | (v << ((32 - n) & 31)); }
constexpr uint32_t rotl32(uint32_t v, unsigned n) { return (v << n) | (v >> ((32 - n) & 31)); }

// Bit `n` (1 = most significant) of a value `width` bits wide.
constexpr uint64_t bit_of(uint64_t value, unsigned n, unsigned width) {
  // With n = 1 and width 64, the shift is 63, giving the top bit; n = width gives the bottom bit.
  return (value >> (width - n)) & 1u;
}

// A 64-bit permutation as eight byte-indexed tables: the output is the OR
// of the entries chosen by the eight input bytes.
using ByteTables = std::array<std::array<uint64_t, 256>, 8>;

// Each output bit names one source bit, which selects a byte and a mask. For example, a source of
// 10 is index 9: byte 1, mask 0x40. Every value of that byte with 0x40 set adds this output bit to
// tables[1].
constexpr ByteTables make_byte_tables(std::span<const uint8_t, 64> source_of) {
  ByteTables tables{};
  for (unsigned out = 1; out <= 64; ++out) {
    unsigned in = source_of[out - 1] - 1u;
    unsigned byte = in / 8;
    unsigned mask = 0x80u >> (in % 8);
    for (unsigned v = 0; v < 256; ++v) {
      if (v & mask) tables[byte][v] |= uint64_t{1} << (64 - out);
    }
  }
  return tables;
}

// Output position perm[i] takes input bit i + 1, which undoes perm. Every entry is filled only if
// perm holds each of 1 to 64 exactly once.
constexpr std::array<uint8_t, 64> inverse_of(const uint8_t (&perm)[64]) {
  std::array<uint8_t, 64> inv{};
  for (unsigned i = 0; i < 64; ++i) inv[perm[i] - 1u] = static_cast<uint8_t>(i + 1);
  return inv;
}

// S-box `box` followed by the round permutation, its output turned right by
// one bit to match the halves' stored rotation (see des_round).
constexpr std::array<std::array<uint32_t, 64>, 8> make_sp_tables() {
  std::array<std::array<uint32_t, 64>, 8> sp{};
  for (unsigned box = 0; box < 8; ++box) {
    for (unsigned x = 0; x < 64; ++x) {
      // The outer bits of the 6-bit input pick the row, and the middle four pick the column. For x
      // = 33 (100001), the row is 3 and the column is 0.
      unsigned row = ((x >> 4) & 2u) | (x & 1u);
      unsigned col = (x >> 1) & 0xFu;
      // Box b's 4-bit output is placed at its nibble of the 32-bit word: box 0 at shift 28, box 7
      // at shift 0.
      uint32_t s = uint32_t{kSubstitution[box][row * 16 + col]} << (28 - 4 * box);
      uint32_t p = 0;
      for (unsigned j = 1; j <= 32; ++j) {
        p |= static_cast<uint32_t>(bit_of(s, kRoundPermutation[j - 1], 32)) << (32 - j);
      }
      // Stored turned right by one, so a round's result XORs straight into a turned half.
      sp[box][x] = rotr32(p, 1);
    }
  }
  return sp;
}

constexpr ByteTables kInitialTables = make_byte_tables(kInitialPermutation);
constexpr ByteTables kFinalTables = make_byte_tables(inverse_of(kInitialPermutation));
constexpr std::array<std::array<uint32_t, 64>, 8> kSpTables = make_sp_tables();

uint64_t permute(const ByteTables& t, uint64_t v) {
  // Each input byte picks its table's share of output bits, so the full 64-bit permutation takes
  // eight lookups ORed together.
  return t[0][v >> 56] | t[1][(v >> 48) & 0xFF] | t[2][(v >> 40) & 0xFF] |
         t[3][(v >> 32) & 0xFF] | t[4][(v >> 24) & 0xFF] | t[5][(v >> 16) & 0xFF] |
         t[6][(v >> 8) & 0xFF] | t[7][v & 0xFF];
}

// The halves are kept turned right by one bit. Then the expansion's 6-bit
// groups 1, 3, 5, 7 sit at bits 26, 18, 10, 2 of the half, and groups
// 2, 4, 6, 8 at the same places of the half turned left by four.
inline uint32_t des_round(uint32_t r, uint32_t k_even, uint32_t k_odd) {
  // Worked example for group 2, which is input bits 4 to 9: turning right by one puts them at
  // positions 5 to 10 from the top. Turning left by four then moves them to positions 1 to 6,
  // which >> 26 reads.
  uint32_t a = r ^ k_even;
  uint32_t b = rotl32(r, 4) ^ k_odd;
  // Even boxes read a and odd boxes read b. The eight table outputs occupy disjoint bits, so XOR
  // combines them as an OR would.
  return kSpTables[0][(a >> 26) & 63] ^ kSpTables[2][(a >> 18) & 63] ^
         kSpTables[4][(a >> 10) & 63] ^ kSpTables[6][(a >> 2) & 63] ^
         kSpTables[1][(b >> 26) & 63] ^ kSpTables[3][(b >> 18) & 63] ^
         kSpTables[5][(b >> 10) & 63] ^ kSpTables[7][(b >> 2) & 63];
}

// The first byte becomes the most significant, as the tables' bit numbering needs. On a
// little-endian host, the swap does this.
uint64_t load_be64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_bswap64(v);
}

void store_be64(uint8_t* p, uint64_t v) {
  v = __builtin_bswap64(v);
  std::memcpy(p, &v, sizeof v);
}

uint64_t crypt64(const DesSubkeys& k, DesMode mode, uint64_t block) {
  uint64_t ip = permute(kInitialTables, block);
  uint32_t l = rotr32(static_cast<uint32_t>(ip >> 32), 1);
  uint32_t r = rotr32(static_cast<uint32_t>(ip), 1);
  if (mode == DesMode::encrypt) {
    // Each pass runs two rounds, alternating which half is updated, so no swap is needed between
    // rounds. Pass i uses subkeys i and i + 1.
    for (int i = 0; i < 16; i += 2) {
      l ^= des_round(r, k.even[i], k.odd[i]);
      r ^= des_round(l, k.even[i + 1], k.odd[i + 1]);
    }
  } else {
    // Decryption uses the subkeys in reverse order: 15 and 14 first, then down to 1 and 0.
    for (int i = 15; i > 0; i -= 2) {
      l ^= des_round(r, k.even[i], k.odd[i]);
      r ^= des_round(l, k.even[i - 1], k.odd[i - 1]);
    }
  }
  // The last round leaves its halves unswapped: the output is R16 L16.
  uint64_t pre = (uint64_t{rotl32(r, 1)} << 32) | rotl32(l, 1);
  // pre already has both halves turned back left by one; the final tables then undo the initial
  // permutation.
  return permute(kFinalTables, pre);
}

uint64_t key_bits(const uint8_t key[kDesBlockSize]) { return load_be64(key); }

uint32_t rotate28(uint32_t half, unsigned n) {
  // Only the low 28 bits are kept. For example, 0x8000000 (only bit 27 set) turned left by 1
  // becomes 1.
  return ((half << n) | (half >> (28 - n))) & 0x0FFFFFFFu;
}

}  // namespace

DesSubkeys DesKeySchedule(const uint8_t key[kDesBlockSize]) {
  uint64_t k = key_bits(key);
  uint64_t cd = 0;
  // Permuted choice 1 gathers 56 key bits into cd, the first choice ending up on top. c is the top
  // 28 bits and d the bottom 28.
  for (unsigned i = 1; i <= 56; ++i) cd = (cd << 1) | bit_of(k, kPermutedChoice1[i - 1], 64);
  uint32_t c = static_cast<uint32_t>(cd >> 28) & 0x0FFFFFFFu;
  uint32_t d = static_cast<uint32_t>(cd) & 0x0FFFFFFFu;
  DesSubkeys out;
  for (unsigned round = 0; round < 16; ++round) {
    c = rotate28(c, kKeyRotations[round]);
    d = rotate28(d, kKeyRotations[round]);
    uint64_t joined = (uint64_t{c} << 28) | d;
    uint32_t even = 0;
    uint32_t odd = 0;
    for (unsigned group = 0; group < 8; ++group) {
      uint32_t six = 0;
      for (unsigned b = 0; b < 6; ++b) {
        six = (six << 1) | static_cast<uint32_t>(bit_of(joined, kPermutedChoice2[group * 6 + b], 56));
      }
      // Groups 0, 2, 4 and 6 go to even, and groups 1, 3, 5 and 7 go to odd, at bits 26, 18, 10
      // and 2. For example, group 5 lands in odd at 26 - 8 * 2 = 10.
      uint32_t& lane = (group % 2 == 0) ? even : odd;
      lane |= six << (26 - 8 * (group / 2));
    }
    out.even[round] = even;
    out.odd[round] = odd;
  }
  return out;
}

void DesBlock(const DesSubkeys& subkeys, DesMode mode, uint8_t block[kDesBlockSize]) {
  store_be64(block, crypt64(subkeys, mode, load_be64(block)));
}

void DesBlocks(const DesSubkeys& subkeys, DesMode mode, const uint8_t* in, uint8_t* out,
               std::size_t block_count) {
  for (std::size_t i = 0; i < block_count; ++i) {
    // Each block is read whole before it is written, so in == out works. Blocks are independent of
    // each other.
    store_be64(out + i * kDesBlockSize, crypt64(subkeys, mode, load_be64(in + i * kDesBlockSize)));
  }
}

}  // namespace qdutils
