// One setting saved with SetProfileString into a settings file of about 200
// lines in a fresh folder: the file is read, the value set and the whole
// file written beside it and put in its place (content and folder synced).
// Reports the wall time of one save, on the disk of the temporary folder
// (where the two syncs take most of it) and in memory (/dev/shm, where the
// syncs cost nothing and the work of the save shows); and the same in a
// folder that holds 200,000 other names, where a save should cost what it
// costs in the small folder once the process's first save of the file has
// looked there for what killed writers left.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/pb/profile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kManyNames = 200000;

// A fresh folder below `base` holding a settings file of 20 sections of 10
// keys, and `other_names` empty files beside it.
class settings_folder {
 public:
  explicit settings_folder(const fs::path& base, int other_names = 0) {
    std::string pattern = (base / "xov_bench_settings_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    std::ofstream out(file());
    for (int section = 0; section < 20; ++section) {
      out << "[section" << section << "]\r\n";
      for (int key = 0; key < 10; ++key) out << "key" << key << "=value of key " << key << "\r\n";
    }
    for (int n = 0; n < other_names; ++n) make_empty_file(n);
  }
  ~settings_folder() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  settings_folder(const settings_folder&) = delete;
  settings_folder& operator=(const settings_folder&) = delete;
  std::string file() const { return (dir_ / "XOVREG.DLL").string(); }

 private:
  void make_empty_file(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "other%06d.txt", n);
    const int fd = ::open((dir_ / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    ::close(fd);
  }

  fs::path dir_;
};

// The folder of many names below `base`: slow to make, so made once for the
// whole run, and removed as the run ends.
const settings_folder& folder_of_many_names(const fs::path& base) {
  static std::map<fs::path, std::unique_ptr<settings_folder>> made;
  std::unique_ptr<settings_folder>& folder = made[base];
  if (!folder) folder = std::make_unique<settings_folder>(base, kManyNames);
  return *folder;
}

// Saves one setting in each iteration. The process's first save of the file
// is not timed: it alone looks through the folder for what killed writers
// left.
void save_settings(benchmark::State& state, const std::string& file) {
  int64_t count = 0;
  if (pb::SetProfileString(file, "section10", "key5", std::to_string(++count)) != 1) {
    state.SkipWithError("the setting was not saved");
    return;
  }
  for (auto _ : state) {
    if (pb::SetProfileString(file, "section10", "key5", std::to_string(++count)) != 1) {
      state.SkipWithError("the setting was not saved");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

bool is_folder(benchmark::State& state, const fs::path& base) {
  std::error_code missing;
  if (fs::is_directory(base, missing)) return true;
  state.SkipWithError("no such folder");
  return false;
}

void BM_set_profile_string(benchmark::State& state, const fs::path& base) {
  if (!is_folder(state, base)) return;
  const settings_folder folder(base);
  save_settings(state, folder.file());
}
BENCHMARK_CAPTURE(BM_set_profile_string, disk, fs::temp_directory_path())
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_set_profile_string, memory, fs::path("/dev/shm"))->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_set_profile_string_among_many_names(benchmark::State& state, const fs::path& base) {
  if (!is_folder(state, base)) return;
  save_settings(state, folder_of_many_names(base).file());
}
BENCHMARK_CAPTURE(BM_set_profile_string_among_many_names, disk, fs::temp_directory_path())
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_set_profile_string_among_many_names, memory, fs::path("/dev/shm"))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
