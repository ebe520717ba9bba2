#pragma once
// The state the runtime keeps for the user-interface thread: its major
// version, the message object's return value, the keys held, the control
// with the keyboard focus, the window holding the mouse capture, the window
// handles, and the posted calls that run once the current message is done.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/pbui/messages.h"
#include "platform/pbui/posted_queue.h"

namespace pb::ui {

class control;

class runtime {
 public:
  // Major version of the running runtime: 9 unless set (7 to 11 are known).
  int16_t major_version() const { return major_version_; }
  void set_major_version(int16_t version) { major_version_ = version; }

  // The message object's ReturnValue; no value when there is no message object.
  std::optional<int32_t> message_return_value() const { return message_return_value_; }
  void set_message_return_value(std::optional<int32_t> value) { message_return_value_ = value; }
  // What an event that ends without a result reports.
  int32_t default_event_result() const { return message_return_value_.value_or(0); }

  // Keys held down, by virtual-key code (KeyDown).
  bool key_down(int key) const { return keys_down_.contains(key); }
  void set_key_down(int key, bool down);

  control* focus() const { return focus_; }
  handle capture() const { return capture_; }
  // Sets the capture; the window that held it before.
  handle set_capture(handle window);
  void release_capture() { capture_ = 0; }

  handle register_control(control& c);
  void unregister_control(const control& c);
  control* find(handle window) const;

  posted_queue& posted() { return posted_; }

  // Posted calls, then the paint messages of invalid windows that no screen
  // widget paints, until nothing is left. Runs by itself when the outermost
  // message has been handled.
  void process_pending();

  // Called when a call is posted while no message is being handled, so that
  // an event loop can run process_pending soon (the Qt bridge installs it).
  void set_wake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Posts a call for a live object; see posted_queue.
  void post(std::weak_ptr<const int> target_alive, std::function<void()> call);

  // Back to the state of a fresh program (tests).
  void reset();

 private:
  friend class control;
  friend class message_scope;
  void set_focus(control* c) { focus_ = c; }

  int16_t major_version_ = 9;
  std::optional<int32_t> message_return_value_ = 0;
  std::set<int> keys_down_;
  control* focus_ = nullptr;
  handle capture_ = 0;
  handle next_handle_ = 0x00010010;
  std::map<handle, control*> controls_;
  posted_queue posted_;
  int dispatch_depth_ = 0;
  bool processing_ = false;
  std::function<void()> wake_;
};

runtime& current_runtime();

// Marks a message being handled; when the outermost one ends, pending work runs.
class message_scope {
 public:
  message_scope() { ++current_runtime().dispatch_depth_; }
  ~message_scope();
  message_scope(const message_scope&) = delete;
  message_scope& operator=(const message_scope&) = delete;
};

}  // namespace pb::ui
