#pragma once
// The login time-out a SQL Server login hands to the FreeTDS driver
// (SQL_ATTR_LOGIN_TIMEOUT). The driver waits for the server in polls of
// `seconds * 1000` milliseconds: the product is taken in 32 bits and then as
// a signed int, so from 2147484 seconds on it is negative and the driver
// waits without end, and from 4294968 seconds on it wraps to a short wait
// (4294968 s gives 0.7 s, and every login fails with "Timeout expired" at
// once). 0 would mean no time-out at all.
#include <algorithm>
#include <cstdint>

namespace pb {

inline constexpr int64_t kLongestDriverLoginTimeout = 0x7FFFFFFFLL / 1000;

// `seconds` brought to what the driver holds: at least 1, at most
// kLongestDriverLoginTimeout.
constexpr int64_t driver_login_timeout(int64_t seconds) {
  return std::clamp<int64_t>(seconds, 1, kLongestDriverLoginTimeout);
}

}  // namespace pb
