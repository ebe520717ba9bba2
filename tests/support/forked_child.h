#pragma once
// Test support: a call run in a forked child, so that a call that never
// returns fails the test instead of hanging it.
//
//   const auto status = xov_test::exit_status_within(2s, [&] { return call() == expected ? 0 : 1; });
//   EXPECT_EQ(status, 0);  // nullopt: still running after 2 s
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace xov_test {

// Runs `work` in a forked child that ends with the status `work` returns.
// The child's exit status once it has ended within `limit` (128 + the signal
// when a signal ended it); nullopt when it was still running then, and it is
// killed.
inline std::optional<int> exit_status_within(std::chrono::milliseconds limit, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(work());
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return std::nullopt;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace xov_test
