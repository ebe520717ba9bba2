#pragma once
// Test helper: while alive, every message box is recorded instead of shown
// and answered from a queue of answers (1 when the queue is empty).
#include <deque>
#include <vector>

#include "platform/pb/messagebox.h"

namespace pb {

class scripted_message_boxes {
 public:
  scripted_message_boxes();
  ~scripted_message_boxes();
  scripted_message_boxes(const scripted_message_boxes&) = delete;
  scripted_message_boxes& operator=(const scripted_message_boxes&) = delete;

  void answer(int button) { answers_.push_back(button); }
  const std::vector<message_box_request>& shown() const { return shown_; }

 private:
  int respond(const message_box_request& request);

  std::deque<int> answers_;
  std::vector<message_box_request> shown_;
};

}  // namespace pb
