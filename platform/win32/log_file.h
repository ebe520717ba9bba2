#pragma once
// Adding a line to the log file without ever waiting long for it.
//
// Only a regular file is written: a log file that is a FIFO, a device or
// anything else is not opened for writing (its line goes to standard error
// only), and the program says once why; a file that another program moved
// aside or made between the walk and the open is walked to again, and never
// counts as refused. Programs and threads that write the log take turns on a
// lock on their own opening of the file; a line waits for the lock
// log_lock_wait at most and is then added without it to the file it has
// open, which it does not move aside. The holder of the lock on the file the
// name still points to moves a full file aside to <file>.1; when the folder
// refuses that, the program says so once and keeps adding to the file. A
// line whose walks run out (the file moved again and again) is added to the
// file opened last. A line a full disk cuts short is taken back or ends up
// on a line of its own (see whole_line.h).
// A missing log file is made readable by its user only, and so is each
// missing folder on the way to it.
#include <chrono>
#include <string>
#include <string_view>

namespace win32 {

inline constexpr std::chrono::milliseconds log_lock_wait{100};

// Adds the text (already on one line) with the time to the log file `path`.
void append_to_log_file(const std::string& path, std::string_view text);

}  // namespace win32
