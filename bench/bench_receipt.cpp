// A receipt of about 1 KB on a port printer.
//   paced:   "print_time" 8 — processor time against wall time (the pauses
//            should sleep, not spin: goal below 0.01), and processor time
//            per byte.
//   paced bytes, one loop: the same bytes, one write and one 8 ms pause per
//            byte and nothing else — a paced byte's floor. Its processor
//            time per byte, less bench_delay's (the pause alone), is what a
//            write through the port layer costs.
//   unpaced: "print_time" 0 — time per receipt against one loop that writes
//            the same bytes one per write (goal within 1.2 times).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/clock_seconds.h"
#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/profile.h"
#include "platform/win32/port_map.h"
#include "platform/win32/port_recorder.h"
#include "pos/n_func.h"

namespace {

struct receipt_printer {
  n_func func;
  nvo_external_func ext;
  std::string settings = (std::filesystem::temp_directory_path() / "bench_receipt.ini").string();
  std::vector<std::string> lines;

  explicit receipt_printer(const std::string& print_time) {
    // A one-letter literal assigned to a std::string draws a false -Wrestrict
    // warning from GCC 12 at -O3; a std::string literal ("1"s) does not.
    using namespace std::string_literals;
    win32::port_map::set("COM1", "/dev/null");
    pb::SetProfileString(settings, "pos", "print_time", print_time);
    pb::SetProfileString(settings, "pos", "emptyline", "3");
    func.initfile = settings;
    func.gs_printertype = "Epson TM300兼容针打";
    func.gs_printer = "COM1";
    func.gi_prt_len = 42;
    func.gs_cut = "1"s;
    func.gs_hz = "1"s;
    func.gs_header_large = "1"s;
    func.gs_title = "测试门店收银小票";
    func.gs_footer = "谢谢光临~n欢迎再来";
    for (int i = 1; i <= 20; ++i) {
      lines.push_back(func.of_xlen_str("菜品" + std::to_string(i), 20, 1) + "  1  x  12.00      12.00");
    }
    gfunc = &func;
    gefunc = &ext;
  }
  ~receipt_printer() {
    gfunc = nullptr;
    gefunc = nullptr;
    win32::port_map::clear();
    std::filesystem::remove(settings);
  }

  void print() {
    func.of_print_header();
    for (const auto& line : lines) func.of_print(line);
    func.of_print_footer(true);
  }

  // The bytes of one receipt as the port receives them.
  std::string receipt_bytes() {
    win32::port_recorder recorder;
    print();
    return recorder.bytes_to("COM1");
  }

  // The same bytes in one loop: one open, one write per byte (followed by a
  // pause of `pause_ms`, if any), one close.
  void write_in_one_loop(const std::string& bytes, int32_t pause_ms = 0) {
    std::string port = "COM1";
    const int32_t handle = ext.createfilea(port, kGenericWrite, 0, 0, kOpenExisting, kFileAttributeNormal, 0);
    retail_s_overlapped overlapped{};
    for (char byte : bytes) {
      std::string one(1, byte);
      uint32_t written = 0;
      ext.writefile(static_cast<uint32_t>(handle), one, 1, written, overlapped);
      if (pause_ms > 0) func.of_delay(pause_ms);
    }
    ext.closehandle(handle);
  }
};

// Runs `run` (which writes `bytes` bytes) once per iteration and reports its
// processor time against its wall time and per byte.
void measure_paced(benchmark::State& state, std::size_t bytes, const std::function<void()>& run) {
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    const double cpu0 = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = clock_seconds(CLOCK_MONOTONIC);
    run();
    cpu += clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    wall += clock_seconds(CLOCK_MONOTONIC) - wall0;
  }
  const double all_bytes = static_cast<double>(bytes) * static_cast<double>(state.iterations());
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  state.counters["cpu_us_per_byte"] = all_bytes > 0 ? cpu * 1e6 / all_bytes : 0;
}

void BM_receipt_paced(benchmark::State& state) {
  receipt_printer printer("8");
  const std::size_t bytes = printer.receipt_bytes().size();
  measure_paced(state, bytes, [&] { printer.print(); });
}
BENCHMARK(BM_receipt_paced)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_paced_bytes_one_loop(benchmark::State& state) {
  receipt_printer printer("8");
  const std::string bytes = printer.receipt_bytes();
  measure_paced(state, bytes.size(), [&] { printer.write_in_one_loop(bytes, 8); });
}
BENCHMARK(BM_paced_bytes_one_loop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double seconds_per_run(int runs, const std::function<void()>& run) {
  const double start = clock_seconds(CLOCK_MONOTONIC);
  for (int i = 0; i < runs; ++i) run();
  return (clock_seconds(CLOCK_MONOTONIC) - start) / runs;
}

void BM_receipt_unpaced(benchmark::State& state) {
  receipt_printer printer("0");
  const std::string bytes = printer.receipt_bytes();
  for (auto _ : state) printer.print();
  constexpr int kRuns = 50;
  const double receipt = seconds_per_run(kRuns, [&] { printer.print(); });
  const double loop = seconds_per_run(kRuns, [&] { printer.write_in_one_loop(bytes); });
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["vs_one_loop"] = loop > 0 ? receipt / loop : 0;
}
BENCHMARK(BM_receipt_unpaced)->Unit(benchmark::kMicrosecond);

void BM_same_bytes_one_loop(benchmark::State& state) {
  receipt_printer printer("0");
  const std::string bytes = printer.receipt_bytes();
  for (auto _ : state) printer.write_in_one_loop(bytes);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_same_bytes_one_loop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
