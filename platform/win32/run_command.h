#pragma once
// RunWait's work: runs a command line and waits for it. Also the start of a
// program by its full path without waiting for it.
//
// "mode.com PORT baud,p,d,s" (also "mode PORT ...") never starts a program:
// the line settings are parsed and applied to the port's device with termios
// in-process, and are in force when the call returns. A PORT that is not a
// known port name, or anything else malformed, is refused and nothing runs.
// Every other line is split into arguments (blanks separate, double quotes
// group) and started without a shell (posix_spawnp), then waited for.
#include <cstdint>
#include <string_view>
#include <vector>
#include <string>

namespace win32 {

// 0 on success; the program's exit status; run_refused when nothing ran.
inline constexpr uint32_t run_refused = 0xFFFF;
uint32_t run_and_wait(std::string_view command_line);

// The argument split used for programs.
std::vector<std::string> split_command_line(std::string_view command_line);

// Whether `path` names a regular file this process may execute.
bool is_program_file(const std::string& path);
// Starts the program at `path` itself (no search path, no shell) with these
// arguments after its name, and returns at once; true when it was started.
// The program runs on by itself; it is reaped when it ends, so no finished
// child is left behind.
bool start_program(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace win32
