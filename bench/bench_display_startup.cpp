// The customer display's start-up for the model "WD-202" on a port: the set-up
// and the welcome of three lines with their pauses (100 ms after each of the
// three driver calls, 100 ms and 200 ms between them: 600 ms in all).
//   cpu_per_wall:    processor time against wall time (the pauses should
//                    sleep, not spin: goal below 0.01).
//   wall_vs_pauses:  wall time against the 600 ms of pauses (goal within 1.1).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/clock_seconds.h"
#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"

namespace {

constexpr double kPausesSeconds = 0.6;

struct display_startup {
  n_func func;
  nvo_external_func ext;

  display_startup() {
    win32::port_map::set("COM1", "/dev/null");
    func.initfile = (std::filesystem::temp_directory_path() / "bench_display_startup.ini").string();
    func.gs_custdisp_type = "WD-202";
    func.gs_custdisp = "COM1";
    gfunc = &func;
    gefunc = &ext;
  }
  ~display_startup() {
    gfunc = nullptr;
    gefunc = nullptr;
    win32::port_map::clear();
  }
};

void BM_display_startup_wd202(benchmark::State& state) {
  display_startup startup;
  double cpu = 0;
  double wall = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double cpu0 = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = clock_seconds(CLOCK_MONOTONIC);
    startup.func.pos_f_init_cust();
    cpu += clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    wall += clock_seconds(CLOCK_MONOTONIC) - wall0;
    ++runs;
  }
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  state.counters["wall_vs_pauses"] = runs > 0 ? wall / runs / kPausesSeconds : 0;
}
BENCHMARK(BM_display_startup_wd202)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
