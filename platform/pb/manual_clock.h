#pragma once
// A clock backend for tests: Cpu() starts at 0 and moves only when the test
// advances it or when code sleeps; every pause is recorded.
#include <cstdint>
#include <vector>

#include "platform/pb/clock.h"

namespace pb {

class manual_clock : public clock_backend {
 public:
  uint32_t cpu_ms() override { return cpu_; }
  datetime now() override { return now_; }
  void sleep_ms(uint32_t ms) override {
    pauses_.push_back(ms);
    cpu_ += ms;
  }

  void advance(uint32_t ms) { cpu_ += ms; }
  void set_now(const datetime& value) { now_ = value; }
  const std::vector<uint32_t>& pauses() const { return pauses_; }
  void clear_pauses() { pauses_.clear(); }

 private:
  uint32_t cpu_ = 0;
  datetime now_{};
  std::vector<uint32_t> pauses_;
};

}  // namespace pb
