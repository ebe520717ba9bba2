// Pacing output the way receipt printing does: one wait of 8 ms after each
// byte. Reports the processor time the pacing costs as a share of the wall
// time it takes (cpu_per_wall); a waiting loop that spins would be near 1,
// a sleeping one near 0 (the goal is below 0.01). Its processor time per
// byte is the pause's part of a paced byte (bench_receipt has the whole).
#include <benchmark/benchmark.h>

#include "bench/clock_seconds.h"
#include "pos/n_func.h"

namespace {

void PaceBytes(benchmark::State& state) {
  n_func f;
  const int64_t bytes = state.range(0);
  const int32_t pause_ms = static_cast<int32_t>(state.range(1));
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    const double cpu_start = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall_start = clock_seconds(CLOCK_MONOTONIC);
    for (int64_t i = 0; i < bytes; ++i) f.of_delay(pause_ms);
    cpu += clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
    wall += clock_seconds(CLOCK_MONOTONIC) - wall_start;
  }
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  state.counters["ms_per_byte"] = bytes > 0 ? wall * 1000 / static_cast<double>(bytes * state.iterations()) : 0;
  state.counters["cpu_us_per_byte"] = bytes > 0 ? cpu * 1e6 / static_cast<double>(bytes * state.iterations()) : 0;
}

BENCHMARK(PaceBytes)->Args({1000, 8})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
