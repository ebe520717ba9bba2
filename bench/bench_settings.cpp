// One setting saved with SetProfileString into a settings file of about 200
// lines in a fresh folder: the file is read, the value set and the whole
// file written beside it and put in its place (content and folder synced).
// Reports the wall time of one save, on the disk of the temporary folder
// (where the two syncs take most of it) and in memory (/dev/shm, where the
// syncs cost nothing and the work of the save shows).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pb/profile.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder below `base` holding a settings file of 20 sections of 10
// keys.
class settings_folder {
 public:
  explicit settings_folder(const fs::path& base) {
    std::string pattern = (base / "xov_bench_settings_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    std::ofstream out(file());
    for (int section = 0; section < 20; ++section) {
      out << "[section" << section << "]\r\n";
      for (int key = 0; key < 10; ++key) out << "key" << key << "=value of key " << key << "\r\n";
    }
  }
  ~settings_folder() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  settings_folder(const settings_folder&) = delete;
  settings_folder& operator=(const settings_folder&) = delete;
  std::string file() const { return (dir_ / "XOVREG.DLL").string(); }

 private:
  fs::path dir_;
};

void BM_set_profile_string(benchmark::State& state, const fs::path& base) {
  std::error_code missing;
  if (!fs::is_directory(base, missing)) {
    state.SkipWithError("no such folder");
    return;
  }
  const settings_folder folder(base);
  const std::string file = folder.file();
  int64_t count = 0;
  for (auto _ : state) {
    if (pb::SetProfileString(file, "section10", "key5", std::to_string(++count)) != 1) {
      state.SkipWithError("the setting was not saved");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_set_profile_string, disk, fs::temp_directory_path())
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_set_profile_string, memory, fs::path("/dev/shm"))->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
