#pragma once
// How the port layer talks to an installed port_recorder (internal to the
// layer). Every function is a no-op or "not simulating" when no recorder is
// installed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/port_recorder.h"

namespace win32::recorder_hooks {

bool simulating();

// Simulate mode: whether an open of this name may go ahead; sets the error
// number for a refusal. A granted open must be paired with simulated_close.
bool simulated_open_allowed(const std::string& name, bool exclusive);
void simulated_opened(const std::string& name, bool exclusive);
void simulated_closed(const std::string& name, bool exclusive);
bool simulated_write_allowed(const std::string& name);
std::optional<simulated_line> simulated_line_of(const std::string& name);
void set_simulated_line(const std::string& name, const simulated_line& line);

void record_open(std::string_view name, uint32_t access, uint32_t flags, HANDLE result);
void record_write(HANDLE handle, std::string_view bytes, bool ok);
void record_close(HANDLE handle, bool ok);

// A device-library call: whether fail_calls names the entry; the call's event
// is recorded before the library runs (begin_call gives its place) and gets
// its result afterwards.
bool call_fails(std::string_view entry_name);
std::size_t begin_call(std::string_view entry_name, std::string_view bytes, std::vector<int64_t> args);
void end_call(std::size_t place, bool ok);

}  // namespace win32::recorder_hooks
