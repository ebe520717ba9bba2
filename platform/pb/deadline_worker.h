#pragma once
// Work that may block for as long as another party likes (a login to a
// server that accepts the connection and never answers) runs on a worker
// thread of its own while the caller waits up to a deadline. A worker that
// outlasts the wait is abandoned: it runs on, and when its work returns it
// cleans up what it made (the job's `discard` step); it shares nothing with
// the caller but a state both hold a reference to. At most
// kMaxRunningWorkers run at once in a process, so a server that never answers
// cannot pile up threads: beyond that a job is refused at once.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace pb {

inline constexpr int kMaxRunningWorkers = 8;

// The wait for a time limit given in whole seconds, taken in 64 bits: a
// limit that is not positive gives no wait, and no wait is longer than
// 2^32 - 1 milliseconds (about 49.7 days).
std::chrono::milliseconds wait_of_seconds(int64_t seconds);

// The workers running now in this process, those nobody waits for any
// more included, until their job has returned and cleaned up.
int running_worker_count();

enum class deadline_outcome { finished, timed_out, refused };

template <class Result>
struct deadline_job {
  std::function<Result()> run;                          // on the worker
  std::function<void(Result&)> hand_over = [](Result&) {};  // on the worker, while the caller still waits
  std::function<void(Result&)> discard = [](Result&) {};    // on the worker, after the caller gave up
};

template <class Result>
struct deadline_result {
  deadline_outcome outcome = deadline_outcome::refused;
  std::optional<Result> result;  // set when finished
};

namespace detail {
// A place among the running workers; false when all are taken.
bool claim_worker_place();
void release_worker_place();

template <class Result>
struct deadline_state {
  std::mutex mutex;
  std::condition_variable finished_cv;
  bool finished = false;
  bool abandoned = false;
  std::optional<Result> result;
};

template <class Result>
void work(const std::shared_ptr<deadline_state<Result>>& state, const deadline_job<Result>& job) {
  Result result = job.run();
  bool abandoned = false;
  {
    std::lock_guard lock(state->mutex);
    abandoned = state->abandoned;
    if (!abandoned) {
      job.hand_over(result);
      state->result = std::move(result);
      state->finished = true;
      state->finished_cv.notify_all();
    }
  }
  if (abandoned) job.discard(result);
}
}  // namespace detail

// Runs the job and waits for it up to `wait`. Throws std::system_error when
// no thread can be started.
template <class Result>
deadline_result<Result> run_with_deadline(deadline_job<Result> job, std::chrono::milliseconds wait) {
  if (!detail::claim_worker_place()) return {};
  auto state = std::make_shared<detail::deadline_state<Result>>();
  try {
    std::thread([state, job = std::move(job)] {
      detail::work(state, job);
      detail::release_worker_place();
    }).detach();
  } catch (...) {
    detail::release_worker_place();
    throw;
  }
  std::unique_lock lock(state->mutex);
  state->finished_cv.wait_for(lock, wait, [&] { return state->finished; });
  if (!state->finished) {
    state->abandoned = true;
    return {deadline_outcome::timed_out, std::nullopt};
  }
  return {deadline_outcome::finished, std::move(state->result)};
}

}  // namespace pb
