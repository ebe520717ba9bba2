// Binds com_init of "api_com.dll" through the library loader (twice, as the
// program binds an entry on every call), calls it with no port (the stand-in
// answers 0) and prints what answered: the answer, the file holding the entry
// and the file of the loader's own library.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/vendor/vendor_entries.h"
#include "platform/win32/library_loader.h"

namespace {

std::string file_holding(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "?";
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::string(info.dli_fname) : file.string();
}

}  // namespace

int main() {
  auto* com_init = win32::find_entry_as<com_init_entry>("api_com.dll", "com_init");
  if (com_init == nullptr || win32::find_entry_as<com_init_entry>("api_com.dll", "com_init") != com_init) return 1;
  std::printf("answer=%d\nentry=%s\nloader=%s\n", com_init(0, 0),
              file_holding(reinterpret_cast<const void*>(com_init)).c_str(),
              file_holding(reinterpret_cast<const void*>(&win32::find_entry)).c_str());
  return 0;
}
