/*
 * Reports fixed environment values (NT 5.1, major revision 9) and the current directory read with
 * getcwd.
 */
#include "platform/pb/environment.h"

#include <limits.h>
#include <cerrno>
#include <unistd.h>

#include <string>
#include <vector>

namespace pb {

int16_t GetEnvironment(environment& env) {
  env = environment{};
  env.ostype = OSType::windowsnt;
  env.osmajorrevision = 5;
  env.osminorrevision = 1;
  env.pbmajorrevision = 9;
  return 1;
}

std::string GetCurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  // ERANGE means the buffer is too short, so it doubles and getcwd runs again; any other error
  // returns empty.
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  std::string dir(buffer.data());
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace pb
