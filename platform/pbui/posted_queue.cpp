/*
 * Runs posted calls first in, first out, and drops those whose object token has expired.
 */
#include "platform/pbui/posted_queue.h"

namespace pb::ui {

void posted_queue::post(std::weak_ptr<const int> target_alive, std::function<void()> call) {
  calls_.push_back({std::move(target_alive), std::move(call)});
}

void posted_queue::run() {
  while (!calls_.empty()) {
    // The call is popped before it runs, so any call it posts joins the back and still runs in
    // this loop.
    posted_call next = std::move(calls_.front());
    calls_.pop_front();
    if (next.target_alive.expired()) continue;
    next.call();
  }
}

}  // namespace pb::ui
