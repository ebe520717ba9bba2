#include "platform/win32/library_loader.h"

#include <map>
#include <mutex>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/win32/ascii_case.h"
#include "platform/win32/last_error.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/win32_types.h"

namespace win32 {
namespace {

struct loader_state {
  std::mutex lock;
  std::vector<std::string> dirs;
  std::map<std::string, void*> libraries;  // shared object name -> dlopen handle
};

loader_state& state() {
  static loader_state s;
  return s;
}

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The directory of the shared library this code is in.
std::string own_directory() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&shared_object_name), &info) == 0 || info.dli_fname == nullptr) return {};
  return directory_of(info.dli_fname);
}

std::string executable_directory() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  return directory_of(std::string(path, static_cast<std::size_t>(n)));
}

std::vector<std::string> search_dirs(const loader_state& s) {
  if (!s.dirs.empty()) return s.dirs;
  std::vector<std::string> dirs;
  for (const std::string& dir : {own_directory(), executable_directory()}) {
    if (!dir.empty()) dirs.push_back(dir);
  }
  return dirs;
}

void* open_library(loader_state& s, const std::string& file) {
  if (auto it = s.libraries.find(file); it != s.libraries.end()) return it->second;
  void* handle = nullptr;
  for (const std::string& dir : search_dirs(s)) {
    handle = ::dlopen((dir + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) break;
  }
  if (handle == nullptr && s.dirs.empty()) handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    log_line("cannot load " + file + (why != nullptr ? std::string(": ") + why : std::string()));
    return nullptr;
  }
  s.libraries.emplace(file, handle);
  return handle;
}

}  // namespace

std::string shared_object_name(std::string_view library_file) {
  std::string stem(library_file);
  if (const auto slash = stem.find_last_of("/\\"); slash != std::string::npos) stem = stem.substr(slash + 1);
  if (stem.size() > 4 && lower(std::string_view(stem).substr(stem.size() - 4)) == ".dll") stem.resize(stem.size() - 4);
  return "lib" + stem + ".so";
}

void* find_entry(std::string_view library_file, std::string_view entry) {
  loader_state& s = state();
  std::lock_guard guard(s.lock);
  const std::string file = shared_object_name(library_file);
  void* library = open_library(s, file);
  if (library == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  void* symbol = ::dlsym(library, std::string(entry).c_str());
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    log_line("entry " + std::string(entry) + " missing in " + file);
  }
  return symbol;
}

void set_library_dirs(std::vector<std::string> dirs) {
  loader_state& s = state();
  std::lock_guard guard(s.lock);
  s.dirs = std::move(dirs);
  s.libraries.clear();  // handles stay loaded; the next call looks again
}

}  // namespace win32
