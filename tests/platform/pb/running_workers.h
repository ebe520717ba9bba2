#pragma once
// Test support: waiting for the deadline workers of this process
// (platform/pb/deadline_worker.h) to end.
#include <chrono>
#include <thread>

#include "platform/pb/deadline_worker.h"

namespace xov_test {

// Waits up to `limit` until no deadline worker runs; true when none does.
inline bool workers_end_within(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (pb::running_worker_count() > 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return pb::running_worker_count() == 0;
}

}  // namespace xov_test
