#pragma once
// The runtime's check box: a small box with a tick and a text beside it. A
// left-button release over it (or the space key) toggles the tick and then
// raises clicked, so a clicked script sees the new state.
#include "platform/pb/ui/control.h"

class check_box : public pb::ui::control {
 public:
  check_box();

  bool Checked() const { return checked_; }
  // Sets the tick without raising clicked.
  void set_checked(bool checked);

 protected:
  int32_t default_handling(const pb::ui::message& m) override;
  void default_paint() override;

 private:
  void toggle();
  bool checked_ = false;
};
