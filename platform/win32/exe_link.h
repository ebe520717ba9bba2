#pragma once
// The program file a process runs, read from its /proc/PID/exe link.
#include <unistd.h>

#include <string>
#include <string_view>

namespace win32 {

// The link's target as the file system names the file; empty when the link
// cannot be read. Once the file was removed or replaced (an upgrade), the
// kernel adds " (deleted)" to the name, which is left out: the name is then
// the one the new file goes by.
inline std::string read_exe_link(const std::string& link) {
  std::string target(4096, '\0');
  const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
  if (n <= 0) return std::string();
  target.resize(static_cast<std::size_t>(n));
  constexpr std::string_view deleted = " (deleted)";
  if (target.size() > deleted.size() && target.ends_with(deleted)) target.resize(target.size() - deleted.size());
  return target;
}

}  // namespace win32
