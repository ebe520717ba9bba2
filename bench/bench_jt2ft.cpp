// Simplified to traditional conversion of a large text: this library's
// table walk over code page 936 bytes and OpenCC's s2t over the same text
// in UTF-8, in the same run. Each iteration converts the whole text.
#include <benchmark/benchmark.h>
#include <opencc/opencc.h>

#include <string>

#include "platform/pb/codec.h"
#include "utils/traditional_chinese.h"

namespace {

constexpr std::size_t kTextSize = 1 << 20;

// Every character of the first level of GB2312 in turn, a line break after
// every 40 of them and some ASCII between.
std::string cp936_text() {
  std::string text;
  text.reserve(kTextSize + 128);
  unsigned count = 0;
  while (text.size() < kTextSize) {
    for (unsigned lead = 0xB0; lead <= 0xD7 && text.size() < kTextSize; ++lead) {
      for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
        text += static_cast<char>(lead);
        text += static_cast<char>(trail);
        if (++count % 40 == 0) text += " No. 12, 3.50\n";
      }
    }
  }
  return text;
}

void BM_S2T_QDUtils(benchmark::State& state) {
  const std::string text = cp936_text();
  benchmark::DoNotOptimize(qdutils::to_traditional("x"));  // table built outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(qdutils::to_traditional(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_S2T_QDUtils)->Unit(benchmark::kMillisecond);

void BM_S2T_OpenCC(benchmark::State& state) {
  const std::string text = pb::cp936_to_utf8(cp936_text());
  opencc::SimpleConverter converter("s2t.json");
  for (auto _ : state) benchmark::DoNotOptimize(converter.Convert(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_S2T_OpenCC)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
