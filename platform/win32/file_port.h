#pragma once
// CreateFileA / WriteFile / CloseHandle / PurgeComm on ports.
//
// A port name resolves through the port map (platform/win32/port_map.h). The
// device must exist (it is never created); it is opened write-only, without a
// controlling terminal and without waiting for carrier. Share mode 0 opens it
// exclusively: a second open fails while the first is open, in this process
// or another (flock, and TIOCEXCL on terminals). A terminal gets raw output
// (bytes go out unchanged) and CLOCAL at open; its speed and framing stay as
// they were. A regular file standing in for a device is written at its end.
//
// Handles come from the layer's table: never 0, never reused; -1 on failure
// with GetLastError set.
#include <cstdint>
#include <string>

#include "platform/win32/win32_types.h"

namespace win32 {

HANDLE CreateFileA(const std::string& name, uint32_t access, uint32_t share_mode, uint32_t security_attributes,
                   uint32_t creation, uint32_t flags, HANDLE template_file);
// Writes every byte (short writes and interruptions are continued); a write
// that cannot make progress for the write time-out (platform/pb/fd_write.h)
// fails, and so does every later write on that handle at once, so a stalled
// device cannot hold the program for a time-out per byte. A write of zero
// bytes succeeds.
bool WriteFile(HANDLE handle, const void* buffer, uint32_t count, uint32_t* written);
// Closes once; an unknown or closed handle is refused.
bool CloseHandle(HANDLE handle);
// Discards pending output (PURGE_TXCLEAR) and/or input (PURGE_RXCLEAR).
bool PurgeComm(HANDLE handle, uint32_t flags);

}  // namespace win32
