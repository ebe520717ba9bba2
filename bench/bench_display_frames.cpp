// A whole-frame customer display with its real pauses: of_displayer_diyvfd8c
// writes five frames to a file standing in for the port, 100 ms before each.
// Reports the processor time the call costs as a share of the wall time it
// takes (cpu_per_wall; the pauses should sleep, not spin: goal below 0.01)
// and the wall time per call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/clock_seconds.h"
#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"

namespace {

struct vfd8c_display {
  n_func func;
  nvo_external_func ext;
  std::filesystem::path device = std::filesystem::temp_directory_path() / "bench_display_frames.out";

  vfd8c_display() {
    std::ofstream{device, std::ios::trunc};  // the port opens an existing device only
    win32::port_map::set("COM1", device.string());
    func.gs_custdisp = "COM1";
    gfunc = &func;
    gefunc = &ext;
  }
  ~vfd8c_display() {
    gfunc = nullptr;
    gefunc = nullptr;
    win32::port_map::clear();
    std::filesystem::remove(device);
  }
};

void Vfd8cFramesWithPauses(benchmark::State& state) {
  vfd8c_display display;
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    const double cpu_start = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall_start = clock_seconds(CLOCK_MONOTONIC);
    display.func.of_displayer_diyvfd8c("12.50", 4, 1);
    cpu += clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
    wall += clock_seconds(CLOCK_MONOTONIC) - wall_start;
  }
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  state.counters["ms_per_call"] = wall * 1000 / static_cast<double>(state.iterations());
  // 1 + 9 + 3 + 4 + 3 bytes per call reached the device.
  state.counters["bytes_per_call"] =
      static_cast<double>(std::filesystem::file_size(display.device)) / static_cast<double>(state.iterations());
}

BENCHMARK(Vfd8cFramesWithPauses)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
