#pragma once
// The program's clocks: the millisecond counter Cpu(), the calendar clock
// (Today, Now) and pauses. Everything goes through one replaceable backend so
// that tests can run time by hand:
//
//   pb::manual_clock clock;              // platform/pb/manual_clock.h
//   pb::scoped_clock_backend use(clock); // Cpu() now starts at 0 and
//   pb::sleep_ms(5);                     // sleeping advances it and is recorded
//
// Waiting code should sleep on pb::sleep_ms and measure with pb::Cpu(), never
// read the system clocks itself.
#include <cstdint>

#include "platform/pb/datetime.h"

namespace pb {

class clock_backend {
 public:
  virtual ~clock_backend() = default;
  // Milliseconds since the program started; never goes back.
  virtual uint32_t cpu_ms() = 0;
  // The computer's local date and time.
  virtual datetime now() = 0;
  // Pauses the calling thread for at least ms milliseconds.
  virtual void sleep_ms(uint32_t ms) = 0;
};

// The backend in use; the system clocks unless a test installed another.
clock_backend& current_clock();
// Installs a backend (not owned); nullptr restores the system clocks.
void set_clock_backend(clock_backend* backend);

// Installs a backend for the lifetime of the guard.
class scoped_clock_backend {
 public:
  explicit scoped_clock_backend(clock_backend& backend) { set_clock_backend(&backend); }
  ~scoped_clock_backend() { set_clock_backend(nullptr); }
  scoped_clock_backend(const scoped_clock_backend&) = delete;
  scoped_clock_backend& operator=(const scoped_clock_backend&) = delete;
};

uint32_t Cpu();
date Today();
time Now();
void sleep_ms(uint32_t ms);

}  // namespace pb
