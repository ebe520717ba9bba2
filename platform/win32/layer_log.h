#pragma once
// The port layer's log: one line per event on standard error, or appended to
// the file named by the environment variable XOV_LOG_FILE.
#include <string_view>

namespace win32 {

void log_line(std::string_view text);

}  // namespace win32
