#pragma once
// CreateToolhelp32Snapshot / Process32First / Process32Next over /proc.
// Only live processes are listed: one that has ended is left out even
// while its parent has not yet reaped it.
// szExeFile holds the executable's file name (the base name of
// /proc/PID/exe, else the kernel's command name).
#include <cstdint>

#include "platform/win32/win32_types.h"

namespace win32 {

// flags must include TH32CS_SNAPPROCESS; -1 otherwise.
HANDLE CreateToolhelp32Snapshot(uint32_t flags, uint32_t process_id);
// False when dwSize is not 296 (nothing is filled), the handle is not a
// snapshot, or no process is left (ERROR_NO_MORE_FILES).
bool Process32First(HANDLE snapshot, PROCESSENTRY32* entry);
bool Process32Next(HANDLE snapshot, PROCESSENTRY32* entry);

}  // namespace win32
