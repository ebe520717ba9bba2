/*
 * Keeps the process-wide count of running deadline workers, claimed and released around each
 * worker thread, and turns limits in seconds into bounded waits.
 */
#include "platform/pb/deadline_worker.h"

#include <algorithm>
#include <atomic>

namespace pb {
namespace {

constexpr int64_t kLongestWaitMs = 0xFFFFFFFFLL;

std::atomic<int>& running_workers() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

std::chrono::milliseconds wait_of_seconds(int64_t seconds) {
  if (seconds <= 0) return std::chrono::milliseconds(0);
  // Seconds are clamped before multiplying so the product cannot overflow: 5000000 s becomes
  // 4294968 s, whose 4294968000 ms then falls to the limit.
  const int64_t ms = std::min(seconds, kLongestWaitMs / 1000 + 1) * 1000;
  return std::chrono::milliseconds(std::min(ms, kLongestWaitMs));
}

int running_worker_count() { return running_workers().load(); }

namespace detail {

bool claim_worker_place() {
  int running = running_workers().load();
  // A failed compare-exchange reloads `running`, so the limit is checked again against the latest
  // count and concurrent claims never pass kMaxRunningWorkers.
  do {
    if (running >= kMaxRunningWorkers) return false;
  } while (!running_workers().compare_exchange_weak(running, running + 1));
  return true;
}

void release_worker_place() { running_workers().fetch_sub(1); }

}  // namespace detail
}  // namespace pb
