// Work given up after a deadline: the wait's arithmetic, the hand-over to a
// caller that still waits, the clean-up by a worker nobody waits for, and
// the bound on running workers.
#include "platform/pb/deadline_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <thread>
#include <vector>

#include "tests/platform/pb/running_workers.h"

namespace {

using namespace std::chrono_literals;

TEST(DeadlineWorker, WaitOfSecondsIsTakenIn64BitsAndClamped) {
  struct Case {
    int64_t seconds;
    int64_t ms;
  };
  const Case cases[] = {
      {-1, 0},  // not the longest wait of an unsigned reading
      {std::numeric_limits<int32_t>::min(), 0},
      {0, 0},
      {1, 1000},
      {4294967, 4294967000},
      {4294968, 4294967295},  // no wrap to 0.7 s
      {std::numeric_limits<int32_t>::max(), 4294967295},
      {std::numeric_limits<int64_t>::max(), 4294967295},
  };
  for (const Case& c : cases) EXPECT_EQ(pb::wait_of_seconds(c.seconds).count(), c.ms) << c.seconds;
}

TEST(DeadlineWorker, FinishedWorkIsHandedOverOnTheWorker) {
  std::thread::id handed_on;
  pb::deadline_job<int> job{[] { return 42; }, [&](int& r) {
                              handed_on = std::this_thread::get_id();
                              r += 1;
                            }};
  auto done = pb::run_with_deadline(std::move(job), 5s);
  EXPECT_EQ(done.outcome, pb::deadline_outcome::finished);
  EXPECT_EQ(done.result, 43);
  EXPECT_NE(handed_on, std::this_thread::get_id());
}

// Jobs that block until the test lets them go.
struct gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
};

TEST(DeadlineWorker, LateWorkersCleanUpAndTheirNumberIsBounded) {
  gate g;
  std::atomic<int> discarded{0};
  std::atomic<int> handed_over{0};
  auto blocked_job = [&] {
    return pb::deadline_job<int>{[f = g.opened] {
                                   f.wait();
                                   return 1;
                                 },
                                 [&](int&) { ++handed_over; }, [&](int&) { ++discarded; }};
  };
  for (int i = 0; i < pb::kMaxRunningWorkers; ++i) {
    auto given_up = pb::run_with_deadline(blocked_job(), 10ms);
    EXPECT_EQ(given_up.outcome, pb::deadline_outcome::timed_out);
    EXPECT_FALSE(given_up.result.has_value());
  }
  // Every place is taken by a worker nobody waits for: refused at once.
  EXPECT_EQ(pb::running_worker_count(), pb::kMaxRunningWorkers);
  auto refused = pb::run_with_deadline(blocked_job(), 5s);
  EXPECT_EQ(refused.outcome, pb::deadline_outcome::refused);
  EXPECT_EQ(pb::running_worker_count(), pb::kMaxRunningWorkers);

  g.open.set_value();
  auto end = std::chrono::steady_clock::now() + 10s;
  while (discarded.load() < pb::kMaxRunningWorkers && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(discarded.load(), pb::kMaxRunningWorkers);
  EXPECT_EQ(handed_over.load(), 0);

  // The places come free as the late workers end.
  pb::deadline_result<int> again;
  while (std::chrono::steady_clock::now() < end) {
    again = pb::run_with_deadline(pb::deadline_job<int>{[] { return 7; }}, 5s);
    if (again.outcome != pb::deadline_outcome::refused) break;
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(again.outcome, pb::deadline_outcome::finished);
  EXPECT_EQ(again.result, 7);
  EXPECT_TRUE(xov_test::workers_end_within(10s));
}

}  // namespace
