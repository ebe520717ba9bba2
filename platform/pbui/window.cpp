/*
 * Owns placed controls, runs their constructor and destructor events, and routes mouse input.
 * Placing happens inside a message_scope, so posted calls and first paints wait until the
 * constructor event has run.
 */
#include "platform/pbui/window.h"

#include "platform/pbui/runtime.h"

namespace pb::ui {

window::window(std::string class_name) : control(std::move(class_name)) { set_style(WS_VISIBLE); }

window::~window() { close_controls(); }

void window::adopt(std::unique_ptr<control> child, int32_t x, int32_t y, int32_t width, int32_t height) {
  // The control is first painted once its constructor event has run.
  message_scope placing;
  child->set_parent(this);
  child->Move(x, y);
  child->set_initial_size(width, height);
  control& placed = *child;
  // The reference is taken before the move, because child is empty afterwards.
  children_.push_back(std::move(child));
  placed.run_constructor();
}

void window::close_controls() {
  for (auto& child : children_) child->run_destructor();
  children_.clear();
}

control& window::hit_test(int32_t x, int32_t y) {
  // Walks children from the newest, so the last placed control wins where controls overlap.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    control& c = **it;
    if (!c.Visible() || !c.Enabled()) continue;
    const int32_t left = c.pixel_x();
    const int32_t top = c.pixel_y();
    if (x >= left && y >= top && x < left + c.pixel_width() && y < top + c.pixel_height()) return c;
  }
  return *this;
}

int32_t window::route_mouse(uint32_t msg, uint32_t keys, int32_t x, int32_t y) {
  control* target = current_runtime().find(current_runtime().capture());
  // The capture holder gets the input only if it is this window or one of its direct children;
  // otherwise the control under the point does. A click at (50, 30) over a child at pixel (40, 20)
  // reaches it as (10, 10).
  if (target == nullptr || (target != this && target->parent() != this)) target = &hit_test(x, y);
  const int32_t client_x = target == this ? x : x - target->pixel_x();
  const int32_t client_y = target == this ? y : y - target->pixel_y();
  return target->send({msg, keys, make_lparam(client_x, client_y)});
}

}  // namespace pb::ui
