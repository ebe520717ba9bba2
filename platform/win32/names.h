#pragma once
// GetComputerNameA (the host name) and GetUserNameA (the login name).
// buffer holds *size bytes. On success the name and a terminating zero are
// written; GetComputerNameA sets *size to the name's length, GetUserNameA to
// the length with the zero. A buffer that is too small gets nothing, *size
// receives the bytes needed and the call fails.
#include <cstdint>

namespace win32 {

bool GetComputerNameA(char* buffer, uint32_t* size);
bool GetUserNameA(char* buffer, uint32_t* size);

}  // namespace win32
