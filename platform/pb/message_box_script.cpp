/*
 * Installs respond as the message box backend for this object's lifetime; each request is
 * recorded, then answered with the oldest queued button, or 1 when the queue is empty.
 */
#include "platform/pb/message_box_script.h"

namespace pb {

scripted_message_boxes::scripted_message_boxes() {
  set_message_box_backend([this](const message_box_request& request) { return respond(request); });
}

scripted_message_boxes::~scripted_message_boxes() { set_message_box_backend({}); }

int scripted_message_boxes::respond(const message_box_request& request) {
  shown_.push_back(request);
  if (answers_.empty()) return 1;
  int button = answers_.front();
  answers_.pop_front();
  return button;
}

}  // namespace pb
