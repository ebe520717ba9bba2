// One line of the program's log: standard error (sent to /dev/null here) and
// a line added to a regular log file in a fresh folder, which is moved aside
// as usual when it is full. Reports the wall time of one line, with one
// writer and with four threads of one program writing at once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win32/layer_log.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for the log and standard error sent to /dev/null, for the
// life of the benchmark program.
class log_folder {
 public:
  log_folder() {
    std::string pattern = (fs::temp_directory_path() / "xov_bench_log_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    ::setenv("XOV_LOG_FILE", (dir_ / "xovreg.log").c_str(), 1);
    saved_stderr_ = ::dup(STDERR_FILENO);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(quiet, STDERR_FILENO);
    ::close(quiet);
  }
  ~log_folder() {
    ::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  log_folder(const log_folder&) = delete;
  log_folder& operator=(const log_folder&) = delete;

 private:
  fs::path dir_;
  int saved_stderr_ = -1;
};

void BM_log_line(benchmark::State& state) {
  static log_folder folder;
  const std::string text = "write to COM1 (/dev/ttyS0) failed: thread " + std::to_string(state.thread_index());
  for (auto _ : state) win32::log_line(text);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_log_line)->Unit(benchmark::kMicrosecond)->UseRealTime()->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
