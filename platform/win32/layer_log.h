#pragma once
// The program's log of failures that have no window to show them in (a
// drawer opening not counted, a device library that cannot be loaded, a port
// write that failed): each line goes to standard error and is appended, with
// the time, to the log file. The log file is the one named by the environment
// variable XOV_LOG_FILE, else xovreg/xovreg.log in the user's state folder
// ($XDG_STATE_HOME when it is an absolute path, else ~/.local/state). A log file that has reached
// log_rotate_bytes becomes <file>.1 (replacing the older one) before the next
// line is added. Programs writing the same log take turns on a lock on the
// file, so a full file is moved aside once however many find it full, and
// every line lands in the file or in <file>.1. A line never waits long for
// the log file (see log_file.h), and a line break inside the text is shown
// escaped, so that one event is one line (see log_text.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace win32 {

inline constexpr std::uintmax_t log_rotate_bytes = 1024 * 1024;

void log_line(std::string_view text);

// The line, unless this process has logged the same line before: a file the
// program cannot use is named once per file and reason, not at every call.
void log_line_once(std::string_view text);

// True the first time this process asks with `text`; false after that.
bool first_time_said(std::string_view text);

// The system's words for an errno value, for the reason in a log line.
std::string error_words(int error);

// The size at which the log file is moved aside: log_rotate_bytes unless a
// test sets a smaller one to see rotations without writing megabytes.
void set_log_rotate_bytes(std::uintmax_t bytes);

// The log file lines go to; empty when neither XOV_LOG_FILE, XDG_STATE_HOME
// nor HOME is set.
std::string log_file_path();

}  // namespace win32
