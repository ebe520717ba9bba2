/*
 * Checks a SYSTEMTIME, turns it as local time into epoch seconds through mktime, and hands that to
 * the installed setter or to clock_settime. The setter is copied under its lock and called outside
 * it, so another thread can swap it meanwhile. Each failure sets the last error.
 */
#include "platform/win32/local_time.h"

#include <cerrno>
#include <mutex>

#include "platform/win32/last_error.h"

namespace win32 {
namespace {

std::mutex setter_lock;
clock_setter installed_setter;

int set_real_clock(const timespec& when) { return ::clock_settime(CLOCK_REALTIME, &when) == 0 ? 0 : errno; }

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// The day is checked against the month's length, so 29 February passes only in a leap year: 2000
// passes, 1900 does not.
bool valid(const SYSTEMTIME& t) {
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12) return false;
  if (t.wDay < 1 || t.wDay > days_in_month(t.wYear, t.wMonth)) return false;
  return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

}  // namespace

void set_clock_setter(clock_setter setter) {
  std::lock_guard guard(setter_lock);
  installed_setter = std::move(setter);
}

bool SetLocalTime(const SYSTEMTIME* time) {
  if (time == nullptr || !valid(*time)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  std::tm local{};
  local.tm_year = time->wYear - 1900;
  local.tm_mon = time->wMonth - 1;
  local.tm_mday = time->wDay;
  local.tm_hour = time->wHour;
  local.tm_min = time->wMinute;
  local.tm_sec = time->wSecond;
  // -1 lets mktime decide whether daylight saving applies on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Milliseconds become nanoseconds: 250 ms gives 250000000.
  const timespec when{seconds, static_cast<long>(time->wMilliseconds) * 1000000L};
  clock_setter setter;
  {
    std::lock_guard guard(setter_lock);
    setter = installed_setter;
  }
  const int error = setter ? setter(when) : set_real_clock(when);
  if (error != 0) {
    // EPERM means the process may not set the clock; any other errno goes through
    // error_from_errno.
    SetLastError(error == EPERM ? ERROR_PRIVILEGE_NOT_HELD : error_from_errno(error));
    return false;
  }
  return true;
}

}  // namespace win32
