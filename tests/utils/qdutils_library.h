#pragma once
// Loads libQDUtils.so the way the suite's programs do, by file name, and
// binds exports by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "utils/qdutils.h"

namespace qdutils_test {

inline std::string library_path() {
  const char* bin = std::getenv("XOV_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/libQDUtils.so";
}

// The library stays loaded for the whole test program.
inline void* library() {
  static void* handle = dlopen(library_path().c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// The export `name`, typed like the declaration in utils/qdutils.h.
template <class Fn>
Fn* bind(const char* name) {
  void* lib = library();
  if (lib == nullptr) {
    ADD_FAILURE() << "dlopen " << library_path() << ": " << dlerror();
    return nullptr;
  }
  return reinterpret_cast<Fn*>(dlsym(lib, name));
}

#define QDUTILS_BIND(name) ::qdutils_test::bind<decltype(::name)>(#name)

}  // namespace qdutils_test
