/*
 * Drives and draws the command button. A left press, a double click or a space key-down sets
 * pressed_ and inside_. While the button holds the capture, mouse moves keep inside_ in step with
 * the pointer. A release clears both flags, gives up the capture and posts clicked only when the
 * pointer was still over the button. default_paint draws a one-pixel frame, light on the top and
 * left and dark on the bottom and right, with the two swapped while platform_pressed holds; it
 * then centres Text.
 */
#include "platform/pbui/command_button.h"

#include "platform/pbui/runtime.h"
#include "platform/pbui/window_entries.h"

namespace pb::ui {

command_button::command_button(std::string class_name) : control(std::move(class_name)) {
  set_style(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
  Text = "none";
  define_event("clicked", [](const message&) { return current_runtime().default_event_result(); });
  define_event("getfocus", [](const message&) { return current_runtime().default_event_result(); });
  define_event("losefocus", [](const message&) { return current_runtime().default_event_result(); });
}

void command_button::set_default(bool is_default) {
  default_ = is_default;
  // An owner-drawn button keeps its type 11; only default_ is recorded.
  if (owner_drawn()) return;
  // Only the four type bits are replaced: the initial style 0x50010000 becomes 0x50010001 for a
  // default button.
  set_style((style() & ~BS_TYPEMASK) | (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
}

void command_button::press() {
  pressed_ = true;
  inside_ = true;
  SetCapture(Handle());
  SetFocus();
  invalidate(false);
}

void command_button::track(int32_t x, int32_t y) {
  // Moves are ignored when there is no press or when the capture lies elsewhere.
  if (!pressed_ || GetCapture() != Handle()) return;
  const bool inside = x >= 0 && y >= 0 && x < pixel_width() && y < pixel_height();
  // A repaint is asked for only when the pointer crosses the button's edge.
  if (inside == inside_) return;
  inside_ = inside;
  invalidate(false);
}

void command_button::release() {
  if (!pressed_) return;
  // inside_ is read before it is cleared, because it decides the click.
  const bool click = inside_;
  pressed_ = false;
  inside_ = false;
  if (GetCapture() == Handle()) ReleaseCapture();
  invalidate(false);
  // PostEvent queues clicked, so the script runs after this message has been handled and not
  // inside it.
  if (click) PostEvent("clicked");
}

int32_t command_button::default_handling(const message& m) {
  switch (m.msg) {
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so each click of a fast pair can post clicked.
    case WM_LBUTTONDBLCLK: press(); return 0;
    case WM_MOUSEMOVE: track(low_word(m.lparam), high_word(m.lparam)); return 0;
    case WM_LBUTTONUP: release(); return 0;
    case WM_KEYDOWN:
      // A repeated key-down, or one during a mouse press, does not restart the press. A keyboard
      // press takes no capture.
      if (m.wparam == VK_SPACE && !pressed_) {
        pressed_ = true;
        inside_ = true;
        invalidate(false);
      }
      return 0;
    case WM_KEYUP:
      // A space key-up ends any press, including one begun with the mouse, and clicks when inside_
      // is set.
      if (m.wparam == VK_SPACE) release();
      return 0;
    default: return control::default_handling(m);
  }
}

void command_button::default_paint() {
  if (owner_drawn()) return;
  const gdi::Handle dc = gdi::CreateCanvasDC(canvas());
  const gdi::Rect client{0, 0, pixel_width(), pixel_height()};
  // The button looks sunken only while it is pressed with the pointer inside, so dragging off it
  // shows it raised again.
  const bool sunken = platform_pressed();
  const gdi::Handle light = gdi::CreateSolidBrush(gdi::GetSysColor(sunken ? gdi::COLOR_BTNSHADOW : gdi::COLOR_BTNHIGHLIGHT));
  const gdi::Handle dark = gdi::CreateSolidBrush(gdi::GetSysColor(sunken ? gdi::COLOR_BTNHIGHLIGHT : gdi::COLOR_BTNSHADOW));
  gdi::FillRect(dc, {client.left, client.top, client.right, client.top + 1}, light);
  gdi::FillRect(dc, {client.left, client.top, client.left + 1, client.bottom}, light);
  gdi::FillRect(dc, {client.left, client.bottom - 1, client.right, client.bottom}, dark);
  gdi::FillRect(dc, {client.right - 1, client.top, client.right, client.bottom}, dark);
  gdi::DeleteObject(light);
  gdi::DeleteObject(dark);
  gdi::Rect text_rect = client;
  // While sunken, the text shifts one pixel right and down.
  if (sunken) gdi::OffsetRect(text_rect, 1, 1);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  // Enabled text is black (colour 0); disabled text takes the button shadow colour.
  gdi::SetTextColor(dc, Enabled() ? gdi::ColorRef{0} : gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
  const gdi::Handle old_font = gdi::SelectObject(dc, font_handle());
  gdi::DrawTextA(dc, Text, -1, text_rect, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  // The old font is restored before the DC is deleted, because the control keeps ownership of its
  // font.
  gdi::SelectObject(dc, old_font);
  gdi::DeleteDC(dc);
}

}  // namespace pb::ui
