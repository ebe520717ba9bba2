#pragma once
// CreateDirectoryA: mkdir with the default permissions. False when the
// directory exists (ERROR_ALREADY_EXISTS) or cannot be made.
#include <string>

namespace win32 {

bool CreateDirectoryA(const std::string& path);

}  // namespace win32
