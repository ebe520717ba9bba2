#pragma once
// SetLocalTime: sets the machine's clock from a local date and time. The
// clock itself is reached through a replaceable setter so that tests never
// change the machine's time.
#include <ctime>
#include <functional>

#include "platform/win32/win32_types.h"

namespace win32 {

// Sets the real-time clock; returns 0 or an errno value.
using clock_setter = std::function<int(const timespec&)>;
// Installs a setter; an empty function restores clock_settime.
void set_clock_setter(clock_setter setter);

// False for an impossible date or time (ERROR_INVALID_PARAMETER) or when the
// clock may not be set (ERROR_PRIVILEGE_NOT_HELD).
bool SetLocalTime(const SYSTEMTIME* time);

}  // namespace win32
