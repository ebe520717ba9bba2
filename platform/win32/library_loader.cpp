#include "platform/win32/library_loader.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include <dlfcn.h>
#include <link.h>

#include "platform/win32/ascii_case.h"
#include "platform/win32/last_error.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/win32_types.h"

namespace win32 {
namespace {

struct loader_state {
  std::mutex lock;
  std::vector<std::string> stand_in_dirs;  // set_library_dirs(); empty: the default folder
  std::map<std::string, void*> libraries;  // shared object name -> dlopen handle
};

loader_state& state() {
  static loader_state s;
  return s;
}

// The full path without "..", "." or symbolic links; the path itself when it
// cannot be resolved.
std::string real_path(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The directory of the shared library this code is in.
std::string own_directory() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&shared_object_name), &info) == 0 || info.dli_fname == nullptr) return {};
  return directory_of(real_path(info.dli_fname));
}

// Our stand-ins live in vendor/ beside this layer's library, in the build
// tree and installed alike. That folder is on no run path, so a vendor's
// library that the system's search finds is bound before them.
std::vector<std::string> stand_in_dirs(const loader_state& s) {
  if (!s.stand_in_dirs.empty()) return s.stand_in_dirs;
  const std::string own = own_directory();
  if (own.empty()) return {};
  return {own + "/vendor"};
}

std::string last_dl_error() {
  const char* why = ::dlerror();
  return why != nullptr ? why : "unknown error";
}

// The file the dynamic loader bound for `handle`.
std::string loaded_file(void* handle) {
  link_map* map = nullptr;
  if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) return "?";
  return real_path(map->l_name);
}

// A stand-in from one of the folders; nullptr with the last error in `why`.
void* open_stand_in(const loader_state& s, const std::string& file, std::string& why) {
  for (const std::string& dir : stand_in_dirs(s)) {
    if (void* handle = ::dlopen((dir + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    why = last_dl_error();
  }
  return nullptr;
}

void* open_library(loader_state& s, const std::string& file) {
  if (auto it = s.libraries.find(file); it != s.libraries.end()) return it->second;
  // The system's search first (LD_LIBRARY_PATH, the ld.so cache): where a
  // site installs a vendor's library.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::string system_error;
  std::string stand_in_error = "no stand-in folder";
  if (handle == nullptr) {
    system_error = last_dl_error();
    handle = open_stand_in(s, file, stand_in_error);
  }
  if (handle == nullptr) {
    log_line("cannot load " + file + ": " + system_error + "; " + stand_in_error);
    return nullptr;
  }
  std::string note = "loaded " + file + " from " + loaded_file(handle);
  if (!system_error.empty()) note += " (the system's library path: " + system_error + ")";
  log_line(note);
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
  s.stand_in_dirs = std::move(dirs);
  s.libraries.clear();  // handles stay loaded; the next call looks again
}

}  // namespace win32
