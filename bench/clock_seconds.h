#pragma once
// Reading a clock of the benchmark programs in seconds: CLOCK_MONOTONIC for
// wall time, CLOCK_PROCESS_CPUTIME_ID for the processor time of the process.
#include <time.h>

inline double clock_seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
