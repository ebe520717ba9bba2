// Decimal products: a money amount times a rate, and two operands of 28
// digits whose exact product needs both halves of the wide product.
#include <benchmark/benchmark.h>

#include "platform/pb/decimal.h"

namespace {

void times(benchmark::State& state, const char* left_text, const char* right_text) {
  const pb::decimal left = *pb::decimal::parse(left_text);
  const pb::decimal right = *pb::decimal::parse(right_text);
  for (auto _ : state) benchmark::DoNotOptimize(left.times(right));
}

void times_shown(benchmark::State& state, const char* left_text, const char* right_text) {
  const pb::decimal left = *pb::decimal::parse(left_text);
  const pb::decimal right = *pb::decimal::parse(right_text);
  for (auto _ : state) benchmark::DoNotOptimize(left.times(right, 2)->fixed_text(2));
}

BENCHMARK_CAPTURE(times, amount_by_rate, "1234567.89", "0.85");
BENCHMARK_CAPTURE(times, wide, "0.1234567890123456789012345678", "9876543210987654.321098765432");
BENCHMARK_CAPTURE(times_shown, amount_by_rate, "1234567.89", "0.85");
BENCHMARK_CAPTURE(times_shown, wide, "0.1234567890123456789012345678", "9876543210987654.321098765432");

}  // namespace

BENCHMARK_MAIN();
