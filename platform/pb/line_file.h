#pragma once
// Files written line by line, the runtime's FileOpen in line mode for
// writing (LineMode!, Write!, LockWrite!, Replace!), FileWrite and FileClose.
// Texts are bytes and pass unchanged; every line written ends with CR LF.
// The name may also be (or be a link to) a device or FIFO: it is written as it
// is, and neither the open nor a write waits on it without bound.
#include <cstdint>
#include <string>
#include <string_view>

namespace pb {

// Opens `name` (a relative name in the current folder) for writing lines:
// created when missing, emptied when it is a regular file, and locked against
// other writers while it is open (readers are not kept out). The open never
// waits: a FIFO without a reader fails it. The file number (1 or more), or -1
// (errno tells why) when the file cannot be opened or another writer holds it.
int16_t FileOpenLines(const std::string& name);
// Writes the text followed by CR LF; the number of bytes of the text, or -1
// (errno tells why) when the file number is not open or the write failed. A
// device or FIFO that takes no byte for the write time-out
// (platform/pb/fd_write.h) fails the write.
int32_t FileWrite(int16_t file, std::string_view text);
// 1 when closed; -1 when the file number is not open.
int16_t FileClose(int16_t file);

}  // namespace pb
