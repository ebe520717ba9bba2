#pragma once
// The fields of /proc/PID/stat that the process walk uses, and whether a
// process still listed under /proc has ended.
#include <cstdint>
#include <optional>
#include <string>

namespace win32 {

struct proc_stat {
  char state = '?';  // R, S, D, ...; Z ended but not yet reaped, X being reaped
  uint32_t parent_id = 0;
  uint32_t threads = 0;
};

// Reads dir/stat, dir being /proc/PID or /proc/PID/task/TID; nullopt when it
// cannot be read (the process has gone meanwhile).
std::optional<proc_stat> read_proc_stat(const std::string& dir);

// True when no thread of the process at dir (/proc/PID) runs any more. Its
// leading thread (whose state is `leader`) shows Z once it has ended, also
// while other threads of the process run on.
bool process_has_ended(const std::string& dir, const proc_stat& leader);

}  // namespace win32
