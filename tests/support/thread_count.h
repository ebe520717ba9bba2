#pragma once
// Test support: the threads of this process, for tests that show a worker
// thread has ended.
#include <chrono>
#include <filesystem>
#include <thread>

namespace xov_test {

inline long thread_count() {
  long n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++n;
  }
  return n;
}

// Waits up to `limit` for the process to be back at `threads` threads.
inline bool threads_back_to(long threads, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (thread_count() > threads && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return thread_count() <= threads;
}

}  // namespace xov_test
