#pragma once
// A window-based visual object of the runtime: a control placed on a window
// (or the window itself). It has a window handle, a position and size held
// in layout units, the common properties, a window style word, and events:
// named scripts, some of them mapped to window messages. A message goes to
// the mapped event first; a result of 0 lets the platform's default handling
// of the message run, any other result means the message is handled.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/pbui/messages.h"
#include "platform/pbui/object_type.h"
#include "platform/pbui/power_object.h"

namespace pb::ui {

class window;

// Window style bits the controls use.
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;

class control : public power_object {
 public:
  using event_script = std::function<int32_t(const message&)>;

  explicit control(std::string class_name);
  ~control() override;

  // What kind of control the object is (the runtime's TypeOf()).
  virtual object_type TypeOf() const { return object_type::unknown; }

  handle Handle() const { return handle_; }
  window* parent() const { return parent_; }

  // Position and size in layout units; the pixel forms below.
  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void Move(int32_t x, int32_t y);
  // The size a class gives its objects, set while constructing (no message).
  void set_initial_size(int32_t width, int32_t height);
  // Resizes the control; its window gets WM_SIZE.
  void Resize(int32_t width, int32_t height);
  int32_t pixel_x() const;
  int32_t pixel_y() const;
  int32_t pixel_width() const;
  int32_t pixel_height() const;

  bool Enabled() const { return enabled_; }
  // Enables or disables the window; a change sends WM_ENABLE.
  void set_enabled(bool enabled);
  bool Visible() const { return visible_; }
  void set_visible(bool visible) { visible_ = visible; }

  // Properties without behaviour of their own.
  std::string Text;
  int16_t TextSize = -9;
  int16_t Weight = 400;
  int16_t FontCharSet = 134;
  int16_t FontPitch = 2;
  std::string FaceName = "宋体";
  int32_t TextColor = 0;
  int32_t BackColor = 0x04000000;  // the runtime's code for the button face
  std::string Pointer = "Arrow!";
  // Assigns BackColor as a script does: the control is repainted in it.
  void set_back_color(int32_t color);

  // The font made from the font properties (what WM_GETFONT answers); the
  // control owns it and makes it again when the properties change.
  gdi::Handle font_handle();

  // Window style word (GWL_STYLE).
  uint32_t style() const { return style_; }
  void set_style(uint32_t style) { style_ = style; }

  // Events.
  void define_event(std::string_view name, event_script script);
  void map_message(uint32_t msg, std::string_view event_name);
  bool has_event(std::string_view name) const;
  // Runs the event's script at once; no value when the control has no such event.
  std::optional<int32_t> call_event(std::string_view name, const message& m = {});
  // TriggerEvent: 1 when the event exists and ran, -1 otherwise.
  int32_t TriggerEvent(std::string_view name);
  // PostEvent: queues the event; false when the control has no such event.
  bool PostEvent(std::string_view name);
  // Queues a call of one of the control's functions.
  void post_call(std::function<void()> call);

  // Delivers a window message: mapped event, then default handling unless handled.
  int32_t send(const message& m);

  // Keyboard focus.
  int32_t SetFocus();
  bool has_focus() const;

  // SetRedraw(false) stops painting; SetRedraw(true) starts it again and
  // repaints the whole control.
  int32_t SetRedraw(bool redraw);
  bool redraw() const { return redraw_; }

  // Update region (whole client area or nothing) and whether to erase it.
  void invalidate(bool erase);
  void validate();
  bool needs_paint() const { return invalid_; }
  bool erase_pending() const { return erase_pending_; }
  // Sends WM_PAINT when the control is invalid, visible and drawing is on.
  void paint_if_needed();
  // Fills the canvas with the background colour (the erase before a paint).
  void erase_background();

  // The pixels of the client area.
  const std::shared_ptr<gdi::Canvas>& canvas() const { return canvas_; }

  // The window region (SetWindowRgn): the control owns it; 0 for none.
  gdi::Handle window_region() const { return region_; }
  void set_window_region(gdi::Handle region);

  // A screen widget that shows the control installs this: invalidation then
  // asks the widget to repaint instead of painting from process_pending.
  void set_screen_update(std::function<void()> update) { screen_update_ = std::move(update); }
  bool shown_on_screen() const { return static_cast<bool>(screen_update_); }

  // Construction and destruction events, run by the owner.
  void run_constructor();
  void run_destructor();

 protected:
  // What the platform does with a message that no event handled.
  virtual int32_t default_handling(const message& m);
  // Paints the platform's own face of the control into its canvas.
  virtual void default_paint();
  // The background as a screen colour.
  virtual gdi::ColorRef background_color() const;

 private:
  friend class window;
  void set_parent(window* parent) { parent_ = parent; }
  void resize_canvas();

  handle handle_ = 0;
  window* parent_ = nullptr;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool redraw_ = true;
  bool invalid_ = true;
  bool erase_pending_ = true;
  uint32_t style_ = WS_CHILD | WS_VISIBLE;
  std::map<std::string, event_script, std::less<>> events_;
  std::map<uint32_t, std::string> message_map_;
  std::function<void()> screen_update_;
  std::shared_ptr<gdi::Canvas> canvas_;
  gdi::Handle region_ = 0;
  gdi::Handle font_ = 0;
  gdi::LogFont font_made_from_;
};

}  // namespace pb::ui
