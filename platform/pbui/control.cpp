/*
 * Implements the common control. The constructor registers it with the current runtime to get its
 * handle. The destructor drops focus, capture and the registration, then frees the region and font
 * the control owns. Messages enter through send: the event mapped to the message runs first, and
 * default_handling runs when there is none or it returns 0. default_handling paints on WM_PAINT
 * only while the control is invalid, erasing first if asked. Position and size are stored in
 * layout units and converted to pixels on each read.
 */
#include "platform/pbui/control.h"

#include "platform/pbui/layout_units.h"
#include "platform/pbui/runtime.h"
#include "platform/pbui/runtime_colors.h"
#include "platform/pbui/window.h"

namespace pb::ui {

control::control(std::string class_name)
    : power_object(std::move(class_name)), canvas_(std::make_shared<gdi::Canvas>(0, 0)) {
  handle_ = current_runtime().register_control(*this);
}

control::~control() {
  runtime& rt = current_runtime();
  // Focus and capture are cleared before unregistering, so the runtime keeps no pointer or handle
  // to the dead control.
  if (rt.focus() == this) rt.set_focus(nullptr);
  if (rt.capture() == handle_) rt.release_capture();
  rt.unregister_control(*this);
  if (region_ != 0) gdi::DeleteObject(region_);
  if (font_ != 0) gdi::DeleteObject(font_);
}

void control::Move(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
}

// Unlike Resize, this sends no WM_SIZE and asks for no repaint.
void control::set_initial_size(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  resize_canvas();
}

void control::Resize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  resize_canvas();
  invalidate(true);
  // The canvas is already resized when WM_SIZE arrives; lparam carries the new size in pixels.
  send({WM_SIZE, 0, make_lparam(pixel_width(), pixel_height())});
}

int32_t control::pixel_x() const { return units_to_pixels_x(x_); }
int32_t control::pixel_y() const { return units_to_pixels_y(y_); }
int32_t control::pixel_width() const { return units_to_pixels_x(width_); }
int32_t control::pixel_height() const { return units_to_pixels_y(height_); }

void control::set_enabled(bool enabled) {
  // An unchanged state sends no WM_ENABLE.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  send({WM_ENABLE, enabled ? 1u : 0u, 0});
}

void control::define_event(std::string_view name, event_script script) {
  // Defining an existing name replaces its script.
  events_[std::string(name)] = std::move(script);
}

void control::map_message(uint32_t msg, std::string_view event_name) { message_map_[msg] = std::string(event_name); }

bool control::has_event(std::string_view name) const { return events_.find(name) != events_.end(); }

std::optional<int32_t> control::call_event(std::string_view name, const message& m) {
  const auto found = events_.find(name);
  // An event defined with an empty script counts as absent here, although has_event still reports
  // it.
  if (found == events_.end() || !found->second) return std::nullopt;
  message_scope scope;
  return found->second(m);
}

// Any result of the script, even 0 or a negative one, gives 1.
int32_t control::TriggerEvent(std::string_view name) { return call_event(name) ? 1 : -1; }

bool control::PostEvent(std::string_view name) {
  if (!has_event(name)) return false;
  // The name is copied into the call, because the view may no longer be valid when the queued call
  // runs.
  post_call([this, event = std::string(name)] { call_event(event); });
  return true;
}

void control::post_call(std::function<void()> call) { current_runtime().post(alive_token(), std::move(call)); }

int32_t control::send(const message& m) {
  message_scope scope;
  const auto mapped = message_map_.find(m.msg);
  if (mapped != message_map_.end()) {
    const std::optional<int32_t> result = call_event(mapped->second, m);
    // A mapped event that returns 0, or a missing one, falls through to default handling. Any
    // other value, such as 1, becomes the message's result and default handling is skipped.
    if (result && *result != 0) return *result;
  }
  return default_handling(m);
}

int32_t control::SetFocus() {
  // A disabled or hidden control refuses focus.
  if (!enabled_ || !visible_) return -1;
  runtime& rt = current_runtime();
  control* previous = rt.focus();
  // A control that already has focus gets no losefocus or getfocus.
  if (previous == this) return 1;
  message_scope scope;
  // Focus moves before either script runs, so losefocus of the old control already sees the new
  // focus. losefocus runs before getfocus.
  rt.set_focus(this);
  if (previous != nullptr) previous->call_event("losefocus");
  call_event("getfocus");
  return 1;
}

bool control::has_focus() const { return current_runtime().focus() == this; }

int32_t control::SetRedraw(bool redraw) {
  redraw_ = redraw;
  // While redraw is off, invalidations still build up; only painting and screen updates wait.
  if (redraw) invalidate(true);
  return 1;
}

void control::invalidate(bool erase) {
  invalid_ = true;
  // Erasing is sticky: invalidate(true) followed by invalidate(false) still erases before the next
  // paint.
  erase_pending_ = erase_pending_ || erase;
  if (screen_update_ && redraw_) screen_update_();
}

void control::validate() {
  invalid_ = false;
  erase_pending_ = false;
}

void control::paint_if_needed() {
  if (!invalid_ || !visible_ || !redraw_) return;
  send({WM_PAINT, 0, 0});
}

void control::set_window_region(gdi::Handle region) {
  // Reassigning the same handle keeps it. A different old region is deleted, and the control owns
  // the new one.
  if (region_ != 0 && region_ != region) gdi::DeleteObject(region_);
  region_ = region;
}

void control::run_constructor() { call_event("constructor"); }

void control::run_destructor() { call_event("destructor"); }

gdi::Handle control::font_handle() {
  gdi::LogFont wanted;
  // A negative size is in points: pixels at 96 dots per inch.
  wanted.height = TextSize < 0 ? -((-TextSize * 96 + 36) / 72) : TextSize;
  wanted.weight = Weight;
  wanted.charset = static_cast<uint8_t>(FontCharSet);
  wanted.face = FaceName;
  const bool same = font_ != 0 && wanted.height == font_made_from_.height && wanted.weight == font_made_from_.weight &&
                    wanted.charset == font_made_from_.charset && wanted.face == font_made_from_.face;
  if (same) return font_;
  // Once the properties change, a handle returned earlier is deleted and no longer valid.
  if (font_ != 0) gdi::DeleteObject(font_);
  font_ = gdi::CreateFontIndirectA(wanted);
  font_made_from_ = wanted;
  return font_;
}

int32_t control::default_handling(const message& m) {
  // The font handle is returned as the message result.
  if (m.msg == WM_GETFONT) return static_cast<int32_t>(font_handle());
  // WM_PAINT on a control that is already valid does nothing, and other messages simply return 0.
  if (m.msg != WM_PAINT || !invalid_) return 0;
  if (erase_pending_) erase_background();
  default_paint();
  // Validating after the paint clears both the invalid flag and the erase flag.
  validate();
  return 0;
}

void control::default_paint() {}

void control::erase_background() {
  const gdi::ColorRef color = background_color();
  for (int32_t y = 0; y < canvas_->height(); ++y) {
    for (int32_t x = 0; x < canvas_->width(); ++x) canvas_->set_pixel(x, y, color);
  }
}

void control::set_back_color(int32_t color) {
  BackColor = color;
  // The repaint erases, so the new colour fills the whole canvas.
  invalidate(true);
}

gdi::ColorRef control::background_color() const { return screen_color(BackColor); }

void control::resize_canvas() { canvas_->resize(pixel_width(), pixel_height(), background_color()); }

}  // namespace pb::ui
