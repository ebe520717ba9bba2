#pragma once
// A window of the runtime: the parent of the controls placed on it. It owns
// them, runs their constructor events when they are placed and their
// destructor events when it closes, and routes mouse input in its client
// pixels to the control that holds the capture or lies under the pointer.
#include <memory>
#include <vector>

#include "platform/pbui/control.h"

namespace pb::ui {

class window : public control {
 public:
  explicit window(std::string class_name = "window");
  ~window() override;

  object_type TypeOf() const override { return object_type::window; }

  // Places the control at x, y with the given size (layout units) and runs
  // its constructor event; the window owns it from then on.
  template <class T>
  T& place(std::unique_ptr<T> child, int32_t x, int32_t y, int32_t width, int32_t height) {
    T& placed = *child;
    adopt(std::move(child), x, y, width, height);
    return placed;
  }
  const std::vector<std::unique_ptr<control>>& controls() const { return children_; }

  // Runs the destructor events of the controls and destroys them.
  void close_controls();

  // Mouse input at (x, y) in the window's client pixels.
  int32_t route_mouse(uint32_t msg, uint32_t keys, int32_t x, int32_t y);
  // The enabled control under the point (the last placed wins), or the window itself.
  control& hit_test(int32_t x, int32_t y);

 private:
  void adopt(std::unique_ptr<control> child, int32_t x, int32_t y, int32_t width, int32_t height);
  std::vector<std::unique_ptr<control>> children_;
};

}  // namespace pb::ui
