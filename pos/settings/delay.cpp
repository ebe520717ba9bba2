#include "platform/pb/clock.h"
#include "pos/n_func.h"

namespace {

// Returns once at least `milliseconds` have passed on Cpu(). Sleeps for the
// time still missing instead of polling the counter, so a paced output costs
// no processor time; a sleep that ends early is simply followed by another.
void wait_on_cpu_clock(int32_t milliseconds) {
  if (milliseconds < 1) return;
  const uint32_t start = pb::Cpu();
  const uint32_t wanted = static_cast<uint32_t>(milliseconds);
  for (uint32_t passed = pb::Cpu() - start; passed < wanted; passed = pb::Cpu() - start) {
    pb::sleep_ms(wanted - passed);
  }
}

}  // namespace

void n_func::of_delay(int32_t al_milliseconds) { wait_on_cpu_clock(al_milliseconds); }

void n_func::pos_f_delay(int32_t al_milliseconds) { wait_on_cpu_clock(al_milliseconds); }
