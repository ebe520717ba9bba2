#pragma once
// Ends every process whose executable matches a name, walking /proc.
#include <optional>
#include <string>
#include <string_view>

namespace qdutils {

// True when `executable` (a full path or a bare name) matches `wanted`:
// its file-name part (after the last "/") or the whole of it
// equals `wanted` without regard to letter case. Both are UTF-8.
bool executable_matches(std::string_view executable, std::string_view wanted);

// Sends SIGKILL to every process whose executable matches `wanted_utf8`;
// processes that cannot be signalled are passed over. The calling process
// is not exempt; when it matches, it is signalled after all others.
// False only when the process list cannot be read.
bool kill_processes_named(std::string_view wanted_utf8);

}  // namespace qdutils
