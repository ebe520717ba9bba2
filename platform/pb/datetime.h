#pragma once
// Date, time and datetime values as the runtime holds them. A value that was
// never assigned is the runtime's initial value: 1900-01-01 00:00:00.
#include <compare>
#include <cstdint>

namespace pb {

struct date {
  int16_t year = 1900;
  int16_t month = 1;
  int16_t day = 1;
  auto operator<=>(const date&) const = default;
};

struct time {
  int16_t hour = 0;
  int16_t minute = 0;
  int16_t second = 0;
  int32_t microsecond = 0;
  auto operator<=>(const time&) const = default;
};

struct datetime {
  pb::date date;
  pb::time time;
  auto operator<=>(const datetime&) const = default;
};

inline datetime make_datetime(const date& d, const time& t) { return datetime{d, t}; }

}  // namespace pb
