// Throughput of DES electronic-code-book encryption: this library's cipher
// and OpenSSL's DES_ecb_encrypt over the same buffer in the same run.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <benchmark/benchmark.h>
#include <openssl/des.h>

#include <cstdint>
#include <string>
#include <vector>

#include "utils/des_cipher.h"
#include "utils/des_text.h"

namespace {

// 64 KiB is a whole number of 8-byte DES blocks, so both the library's block count and OpenSSL's
// 8-byte stride cover every byte with no partial block left over.
constexpr std::size_t kBufferSize = 64 * 1024;
const uint8_t kKey[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};

// Both cipher benchmarks call this, so they encrypt identical input.
std::vector<uint8_t> plaintext() {
  std::vector<uint8_t> data(kBufferSize);
  // Each byte is i*31+7 cut to its low 8 bits; for example, i = 9 gives 286, which is stored as
  // 30.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31 + 7);
  return data;
}

void BM_DesEcb_QDUtils(benchmark::State& state) {
  std::vector<uint8_t> in = plaintext();
  std::vector<uint8_t> out(in.size());
  // The key schedule is built once before the timed loop, so the timing covers only block
  // encryption.
  qdutils::DesSubkeys subkeys = qdutils::DesKeySchedule(kKey);
  for (auto _ : state) {
    // Gives the block count, 65536 / 8 = 8192 blocks for each iteration.
    qdutils::DesBlocks(subkeys, qdutils::DesMode::encrypt, in.data(), out.data(),
                       in.size() / qdutils::kDesBlockSize);
    benchmark::DoNotOptimize(out.data());
  }
  // Bytes per iteration times iterations lets the framework report throughput in bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_DesEcb_QDUtils);

void BM_DesEcb_OpenSsl(benchmark::State& state) {
  std::vector<uint8_t> in = plaintext();
  std::vector<uint8_t> out(in.size());
  DES_cblock key;
  std::copy(std::begin(kKey), std::end(kKey), key);
  DES_key_schedule schedule;
  // OpenSSL's schedule is also prepared outside the timing; the unchecked setter skips the parity
  // and weak-key checks.
  DES_set_key_unchecked(&key, &schedule);
  for (auto _ : state) {
    // Makes one call per 8-byte block, 8192 calls per iteration, matching the library's single
    // call over all blocks.
    for (std::size_t i = 0; i < in.size(); i += 8) {
      DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(in.data() + i),
                      reinterpret_cast<DES_cblock*>(out.data() + i), &schedule, DES_ENCRYPT);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_DesEcb_OpenSsl);

// The whole text form behind EncryStrHexEx: key schedule, padding, hex.
void BM_DesEncodeHex_ShortText(benchmark::State& state) {
  const std::string text = "order 000123, table 8, 2 guests";
  // The key text and plain text stay fixed, so each iteration repeats the identical schedule,
  // padding and hex work.
  for (auto _ : state) benchmark::DoNotOptimize(qdutils::DesEncodeHex(text, "key"));
}
BENCHMARK(BM_DesEncodeHex_ShortText);

}  // namespace

BENCHMARK_MAIN();
