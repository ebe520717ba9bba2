#pragma once
// The error number of the port layer's last failed call (GetLastError), kept
// per thread.
#include <cstdint>

namespace win32 {

uint32_t GetLastError();
void SetLastError(uint32_t error);
// Records the Win32 error that stands for a POSIX errno value.
void set_last_error_from_errno(int errno_value);
uint32_t error_from_errno(int errno_value);

}  // namespace win32
