#pragma once
// The runtime's check box: a small box with a tick and a text beside it. A
// left-button press on it and the release over it (or the space key) toggle
// the tick and then raise clicked, so a clicked script sees the new state.
#include "platform/pbui/control.h"

namespace pb::ui {

class check_box : public control {
 public:
  check_box();

  object_type TypeOf() const override { return object_type::checkbox; }

  bool Checked() const { return checked_; }
  // Sets the tick without raising clicked.
  void set_checked(bool checked);

 protected:
  int32_t default_handling(const message& m) override;
  void default_paint() override;

 private:
  void toggle();
  void release(int32_t lparam);
  bool checked_ = false;
  bool pressed_ = false;
};

}  // namespace pb::ui
