/*
 * Backs the pb clock functions with the system clocks unless set_clock_backend has installed
 * another. Each free function reads the current backend at the call, so a swap takes effect on the
 * next call.
 */
#include "platform/pb/clock.h"

#include <time.h>

#include <atomic>
#include <cerrno>

namespace pb {
namespace {

uint64_t monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Whole milliseconds from the monotonic clock, which wall-clock changes do not move.
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

class system_clock_backend : public clock_backend {
 public:
  system_clock_backend() : start_ms_(monotonic_ms()) {}

  // Truncated to 32 bits, the count wraps to 0 after 2^32 ms, about 49.7 days.
  uint32_t cpu_ms() override { return static_cast<uint32_t>(monotonic_ms() - start_ms_); }

  datetime now() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    return datetime{date{static_cast<int16_t>(local.tm_year + 1900), static_cast<int16_t>(local.tm_mon + 1),
                         static_cast<int16_t>(local.tm_mday)},
                    time{static_cast<int16_t>(local.tm_hour), static_cast<int16_t>(local.tm_min),
                         static_cast<int16_t>(local.tm_sec), static_cast<int32_t>(ts.tv_nsec / 1000)}};
  }

  void sleep_ms(uint32_t ms) override {
    // Split into seconds and nanoseconds, e.g. 2500 ms becomes 2 s and 500,000,000 ns.
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep writes the time still left into left, so a signal resumes only the remainder.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }

 private:
  uint64_t start_ms_;
};

// Created when the library loads, so that Cpu() counts from program start.
system_clock_backend g_system_clock;
// Atomic so a backend installed on one thread is read whole by others.
std::atomic<clock_backend*> g_backend{nullptr};

}  // namespace

clock_backend& current_clock() {
  clock_backend* backend = g_backend.load();
  return backend ? *backend : g_system_clock;
}

void set_clock_backend(clock_backend* backend) { g_backend.store(backend); }

uint32_t Cpu() { return current_clock().cpu_ms(); }
date Today() { return current_clock().now().date; }
time Now() { return current_clock().now().time; }
void sleep_ms(uint32_t ms) { current_clock().sleep_ms(ms); }

}  // namespace pb
