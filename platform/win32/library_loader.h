#pragma once
// Binding of vendor-library entries by library file name and entry name when
// they are first called. "api_com.dll" is looked for as "libapi_com.so":
// first by the system's search (LD_LIBRARY_PATH, the ld.so cache), where a
// site installs a vendor's library, then among our stand-ins in vendor/
// beside this layer's own shared library. The log says once which file was
// bound for each library. A library or entry that cannot be found gives
// nullptr and a line in the log; the next call tries again.
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

void* find_entry(std::string_view library_file, std::string_view entry);

// Typed form: find_entry_as<int(const char*)>("h2p.dll", "getpy").
template <typename Signature>
Signature* find_entry_as(std::string_view library_file, std::string_view entry) {
  return reinterpret_cast<Signature*>(find_entry(library_file, entry));
}

// "api_com.dll" -> "libapi_com.so".
std::string shared_object_name(std::string_view library_file);

// Directories searched for the stand-ins instead of vendor/ (tests), still
// after the system's search; an empty list restores the default. Forgets
// every library bound so far.
void set_library_dirs(std::vector<std::string> dirs);

}  // namespace win32
