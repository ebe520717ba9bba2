/*
 * Creates a directory with mkdir and mode 0777 (the umask applies), mapping errno to Win32 errors.
 * A missing parent (ENOENT) and an empty path both give ERROR_PATH_NOT_FOUND.
 */
#include "platform/win32/directories.h"

#include <cerrno>

#include <sys/stat.h>

#include "platform/win32/last_error.h"
#include "platform/win32/win32_types.h"

namespace win32 {

bool CreateDirectoryA(const std::string& path) {
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : error_from_errno(errno));
  return false;
}

}  // namespace win32
