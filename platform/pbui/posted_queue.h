#pragma once
// Calls posted to objects: they run in the order posted, after the message
// being handled, and are dropped when their object is gone by then.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

namespace pb::ui {

class posted_queue {
 public:
  void post(std::weak_ptr<const int> target_alive, std::function<void()> call);
  // Runs every queued call, also those queued while running.
  void run();
  std::size_t size() const { return calls_.size(); }
  void clear() { calls_.clear(); }

 private:
  struct posted_call {
    std::weak_ptr<const int> target_alive;
    std::function<void()> call;
  };
  std::deque<posted_call> calls_;
};

}  // namespace pb::ui
