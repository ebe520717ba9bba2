/*
 * Keeps the UI thread's state in one process-wide runtime and drives pending work. A call posted
 * outside any message wakes the event loop. The end of the outermost message_scope runs
 * process_pending, which alternates posted calls with paints of invalid controls that no screen
 * widget draws.
 */
#include "platform/pbui/runtime.h"

#include <vector>

#include "platform/pbui/control.h"

namespace pb::ui {
namespace {

// Rounds of posted calls and paints per pass; a control that never
// validates itself must not hang the program.
constexpr int max_pending_rounds = 16;

}  // namespace

void runtime::set_key_down(int key, bool down) {
  if (down) {
    keys_down_.insert(key);
  } else {
    keys_down_.erase(key);
  }
}

handle runtime::set_capture(handle window) {
  const handle previous = capture_;
  capture_ = window;
  return previous;
}

handle runtime::register_control(control& c) {
  const handle h = next_handle_;
  // Handles step by 4 from 0x00010010 (0x00010010, 0x00010014, ...), so each control gets its own
  // handle and 0 stays free to mean no window.
  next_handle_ += 4;
  controls_[h] = &c;
  return h;
}

void runtime::unregister_control(const control& c) { controls_.erase(c.Handle()); }

control* runtime::find(handle window) const {
  const auto found = controls_.find(window);
  return found == controls_.end() ? nullptr : found->second;
}

void runtime::post(std::weak_ptr<const int> target_alive, std::function<void()> call) {
  posted_.post(std::move(target_alive), std::move(call));
  // Wakes only when nothing else will drain the queue: inside a message, the scope's end runs it,
  // and during processing, the running loop does.
  if (dispatch_depth_ == 0 && !processing_ && wake_) wake_();
}

void runtime::process_pending() {
  // A call or paint that re-enters returns at once; the outer round picks up its new work.
  if (processing_) return;
  processing_ = true;
  for (int round = 0; round < max_pending_rounds; ++round) {
    posted_.run();
    std::vector<handle> to_paint;
    for (const auto& [h, c] : controls_) {
      if (!c->shown_on_screen() && c->needs_paint() && c->Visible() && c->redraw()) to_paint.push_back(h);
    }
    if (to_paint.empty() && posted_.size() == 0) break;
    // Handles are looked up again because a posted call or an earlier paint in this round may have
    // unregistered the control.
    for (handle h : to_paint) {
      if (control* c = find(h)) c->paint_if_needed();
    }
  }
  processing_ = false;
}

void runtime::reset() {
  major_version_ = 9;
  message_return_value_ = 0;
  keys_down_.clear();
  focus_ = nullptr;
  capture_ = 0;
  posted_.clear();
  wake_ = nullptr;
}

runtime& current_runtime() {
  static runtime instance;
  return instance;
}

message_scope::~message_scope() {
  runtime& rt = current_runtime();
  if (--rt.dispatch_depth_ == 0) rt.process_pending();
}

}  // namespace pb::ui
