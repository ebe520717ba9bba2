#include "platform/win32/layer_log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace win32 {

void log_line(std::string_view text) {
  static std::mutex lock;
  std::lock_guard guard(lock);
  const char* file = std::getenv("XOV_LOG_FILE");
  FILE* out = (file != nullptr && *file != '\0') ? std::fopen(file, "a") : nullptr;
  FILE* target = out != nullptr ? out : stderr;
  std::fprintf(target, "xovreg: %.*s\n", static_cast<int>(text.size()), text.data());
  if (out != nullptr) std::fclose(out);
}

}  // namespace win32
