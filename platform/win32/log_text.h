#pragma once
// The text of a log line. One event is one line: a line break or another
// control character inside a text (a port or file name from the settings)
// is shown escaped, so that it cannot start a line of its own.
#include <string>
#include <string_view>

namespace win32 {

// The text with CR, LF and tab shown as "\r", "\n" and "\t" and any other
// control character as "\xHH". Backslashes stay as they are (they show in
// host\instance names), and so do the bytes of a Chinese text.
std::string one_line(std::string_view text);

// "xovreg: <text>" on standard error, as one write.
void say_on_standard_error(std::string_view text);

// "<local time> xovreg: <text>" and a line break, as a line of the log file.
std::string log_file_line(std::string_view text);

}  // namespace win32
