// A byte-wise customer display with its real pauses: the PD-8000A line of 20
// bytes and a 6-byte price, one write per byte and 10 ms after each, on a
// device file. Reports the processor time the call costs as a share of its
// wall time (cpu_per_wall; the pauses should sleep, goal below 0.01) and the
// wall time against the sum of its pauses (vs_pauses).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/clock_seconds.h"
#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"

namespace {

constexpr double kPauseSeconds = 0.010;

void BM_pd8000a_paced(benchmark::State& state) {
  win32::port_map::set("COM1", "/dev/null");
  n_func func;
  nvo_external_func ext;
  gfunc = &func;
  gefunc = &ext;
  func.gs_custdisp = "COM1";
  const std::string line = "ABCDEFGHIJKLMNOPQRST";
  const std::string price = "123.50";
  const double pauses = static_cast<double>(1 + line.size() + 2 + price.size()) * kPauseSeconds;
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    const double cpu0 = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = clock_seconds(CLOCK_MONOTONIC);
    func.pos_f_displayer_pd8000a(line, price);
    cpu += clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    wall += clock_seconds(CLOCK_MONOTONIC) - wall0;
  }
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  state.counters["vs_pauses"] = wall / (pauses * static_cast<double>(state.iterations()));
  gfunc = nullptr;
  gefunc = nullptr;
  win32::port_map::clear();
}
BENCHMARK(BM_pd8000a_paced)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
