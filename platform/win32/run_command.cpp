/*
 * Runs a command line and waits for it, or starts a program without waiting. The line is split
 * into words first. A mode command never spawns a process: its port and line definition are
 * checked, then applied by opening the port and rewriting its comm state. Any other line goes to
 * posix_spawnp and a blocking waitpid. start_program spawns a program by exact path and hands the
 * wait to a detached thread. Failures set the last error where a cause is known and log a line.
 */
#include "platform/win32/run_command.h"

#include <cctype>
#include <cerrno>
#include <memory>
#include <thread>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win32/ascii_case.h"
#include "platform/win32/comm_state.h"
#include "platform/win32/file_port.h"
#include "platform/win32/last_error.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/mode_line.h"
#include "platform/win32/port_map.h"

extern char** environ;

namespace win32 {
namespace {

// Opens the port, applies the line, closes it again.
bool set_port_line(const std::string& port, const line_settings& line) {
  // Only baud, byte size, parity and stop bits are overwritten on the DCB that GetCommState
  // filled, so any other setting the port already had stays as it was.
  const HANDLE handle = CreateFileA(port, GENERIC_WRITE, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  if (handle == INVALID_HANDLE_VALUE) {
    log_line("mode: cannot open " + port);
    return false;
  }
  DCB dcb{};
  bool ok = GetCommState(handle, &dcb);
  if (ok) {
    dcb.BaudRate = line.baud;
    dcb.ByteSize = line.byte_size;
    dcb.Parity = line.parity;
    dcb.StopBits = line.stop_bits;
    ok = SetCommState(handle, &dcb);
  }
  // Saved before CloseHandle and put back on failure, so the caller reads the error from getting
  // or setting the state, not whatever the close leaves.
  const uint32_t error = GetLastError();
  CloseHandle(handle);
  if (!ok) {
    SetLastError(error);
    log_line("mode: cannot set the line of " + port);
  }
  return ok;
}

// Whether the first word of a command line (at least one word) is the mode command.
bool names_mode_command(const std::vector<std::string>& args) {
  // The caller guarantees at least one word (run_and_wait returns early on an empty split). The
  // comparison ignores case, so "MODE.COM" and "Mode" both match.
  const std::string first = lower(args[0]);
  return first == "mode" || first == "mode.com";
}

// "mode PORT definition": applies the line settings; false when refused or failed.
bool apply_mode_command(const std::vector<std::string>& args) {
  // Command, port and definition: "mode COM1: 9600,n,8,1" splits into exactly three words.
  if (args.size() != 3) {
    log_line("mode: refused command line");
    return false;
  }
  std::string port = args[1];
  // A trailing colon is dropped, so "COM1:" is looked up as "COM1".
  if (!port.empty() && port.back() == ':') port.pop_back();
  if (!port_map::is_known(port)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    log_line("mode: refused, not a port name");
    return false;
  }
  const auto line = parse_line_definition(args[2]);
  // Flow control is refused because set_port_line writes only speed, data bits, parity and stop
  // bits.
  if (!line || line->flow_control != line_settings::flow::none) {
    SetLastError(ERROR_INVALID_PARAMETER);
    log_line("mode: refused line settings");
    return false;
  }
  return set_port_line(port, *line);
}

// The pointers point into the strings of args, so args must outlive the result and stay unchanged.
// The trailing null ends the list for spawn.
std::vector<char*> argument_vector(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// The child's status once it has ended; false when it cannot be waited for.
bool wait_for_child(pid_t pid, int& status) {
  // Retried only when a signal interrupts the wait. Any other error gives up without a status.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

uint32_t spawn_and_wait(const std::vector<std::string>& args) {
  std::vector<char*> argv = argument_vector(args);
  pid_t pid = 0;
  // posix_spawnp searches PATH for the first word. It returns the error number directly instead of
  // through errno, hence rc.
  const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    set_last_error_from_errno(rc);
    log_line("cannot start " + args[0]);
    return run_refused;
  }
  int status = 0;
  if (!wait_for_child(pid, status)) return run_refused;
  // An exit status is 0 to 255, so it never collides with run_refused (65535). A child ended by a
  // signal also gives run_refused.
  if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
  return run_refused;
}

}  // namespace

// Quotes only toggle grouping and are never kept, with no escapes: a "b c"d gives "a" and "b cd".
// A lone "" gives an empty argument because it still marks a word. An unclosed quote runs to the
// end.
std::vector<std::string> split_command_line(std::string_view command_line) {
  std::vector<std::string> args;
  std::string current;
  bool in_word = false;
  bool quoted = false;
  for (char c : command_line) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
      continue;
    }
    if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (in_word) args.push_back(current);
      current.clear();
      in_word = false;
      continue;
    }
    current += c;
    in_word = true;
  }
  if (in_word) args.push_back(current);
  return args;
}

bool is_program_file(const std::string& path) {
  struct stat st {};
  // The empty check comes first so stat is never asked about "". Directories and other non-regular
  // files fail even when executable.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool start_program(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<std::string> args{path};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = argument_vector(args);
  pid_t pid = 0;
  // posix_spawn, unlike posix_spawnp, does no PATH search. The path is also argv[0].
  const int rc = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    set_last_error_from_errno(rc);
    log_line("cannot start " + path);
    return false;
  }
  // The thread owns only the pid and blocks in waitpid until the child ends, which reaps it.
  // start_program itself returns at once.
  std::thread([pid] {
    int status = 0;
    wait_for_child(pid, status);
  }).detach();
  return true;
}

// A blank or empty line runs nothing. A mode command that succeeds answers 0.
uint32_t run_and_wait(std::string_view command_line) {
  const auto args = split_command_line(command_line);
  if (args.empty()) return run_refused;
  if (names_mode_command(args)) return apply_mode_command(args) ? 0 : run_refused;
  return spawn_and_wait(args);
}

}  // namespace win32
