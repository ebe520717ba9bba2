#pragma once
// The runtime's command button: a push button with a clicked event. Its own
// handling presses it with the left button (or the space key), tracks the
// pointer while pressed and posts clicked on a release over it. An
// owner-drawn button (type 11 in the style word) leaves its face to others.
#include "platform/pbui/control.h"

namespace pb::ui {

inline constexpr uint32_t BS_PUSHBUTTON = 0;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 1;
inline constexpr uint32_t BS_OWNERDRAW = 11;
inline constexpr uint32_t BS_TYPEMASK = 0xF;

class command_button : public control {
 public:
  explicit command_button(std::string class_name = "commandbutton");

  object_type TypeOf() const override { return object_type::commandbutton; }

  bool Default() const { return default_; }
  // Sets Default; a button that is not owner-drawn becomes a (default) push button.
  void set_default(bool is_default);

  bool owner_drawn() const { return (style() & BS_TYPEMASK) == BS_OWNERDRAW; }
  // The button's own pressed state (not the one an owner-draw service keeps).
  bool platform_pressed() const { return pressed_ && inside_; }

 protected:
  int32_t default_handling(const message& m) override;
  void default_paint() override;

 private:
  void press();
  void track(int32_t x, int32_t y);
  void release();
  bool default_ = false;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace pb::ui
