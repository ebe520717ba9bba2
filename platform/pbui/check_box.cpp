/*
 * Draws the check box and turns input into toggles. A left press takes focus, marks pressed_ and
 * captures the mouse. The release, if it lands over the box, calls toggle; so does a space key-up.
 * toggle flips checked_ through set_checked and then triggers clicked at once. default_paint draws
 * the box, vertically centred at the left edge, and then writes Text to its right in the control's
 * font.
 */
#include "platform/pbui/check_box.h"

#include "platform/gdi/gdi.h"
#include "platform/pbui/runtime.h"
#include "platform/pbui/runtime_colors.h"

namespace pb::ui {
namespace {

constexpr int32_t box_size = 13;
constexpr int32_t text_left = box_size + 4;

void draw_box(gdi::Canvas& canvas, int32_t top, bool checked) {
  for (int32_t y = 0; y < box_size; ++y) {
    for (int32_t x = 0; x < box_size; ++x) {
      const bool edge = x == 0 || y == 0 || x == box_size - 1 || y == box_size - 1;
      // The outer ring of the 13 by 13 square is grey and the inside white, so the box covers
      // columns 0 to 12.
      canvas.set_pixel(x, top + y, edge ? gdi::RGB(128, 128, 128) : gdi::RGB(255, 255, 255));
    }
  }
  if (!checked) return;
  // A tick: down from (3, 5) to (5, 7), then up to (9, 3); three pixels thick.
  for (int32_t i = 0; i < 7; ++i) {
    const int32_t x = 3 + i;
    // Each i moves one column right, from x = 3 to x = 9. i = 0..2 gives rows 5, 6, 7. i = 4 gives
    // x = 7, y = 7 − 2 = 5, and i = 6 ends at (9, 3).
    const int32_t y = i < 3 ? 5 + i : 7 - (i - 2);
    for (int32_t t = 0; t < 3; ++t) canvas.set_pixel(x, top + y + t, gdi::RGB(0, 0, 0));
  }
}

}  // namespace

check_box::check_box() : control("checkbox") {
  Text = "none";
  TextColor = color_window_text;
  define_event("clicked", [](const message&) { return current_runtime().default_event_result(); });
}

void check_box::set_checked(bool checked) {
  // An unchanged value skips the repaint. toggle always changes the value, so it always repaints.
  if (checked_ == checked) return;
  checked_ = checked;
  invalidate(false);
}

void check_box::toggle() {
  set_checked(!checked_);
  // clicked runs synchronously, after the new state is stored and the repaint is asked for.
  TriggerEvent("clicked");
}

// The mouse is held by the box from the press on, so the release arrives
// here wherever it happens; only one over the box counts.
void check_box::release(int32_t lparam) {
  // pressed_ is cleared first, so a release with no press on this box before it does not toggle.
  const bool was_pressed = pressed_;
  pressed_ = false;
  // The capture is given back only when this box holds it, so another control's capture is left
  // alone.
  if (current_runtime().capture() == Handle()) current_runtime().release_capture();
  const int32_t x = low_word(lparam);
  const int32_t y = high_word(lparam);
  // The coordinates are relative to the box. With a height of 20 pixels, y = 20 already counts as
  // outside.
  const bool over = x >= 0 && y >= 0 && x < pixel_width() && y < pixel_height();
  if (was_pressed && over) toggle();
}

int32_t check_box::default_handling(const message& m) {
  switch (m.msg) {
    case WM_LBUTTONDOWN:
      // Taking focus matters because key messages go to the focused control, which lets the later
      // space key-up reach this box.
      SetFocus();
      pressed_ = true;
      current_runtime().set_capture(Handle());
      return 0;
    case WM_LBUTTONUP:
      release(m.lparam);
      return 0;
    case WM_KEYUP:
      if (m.wparam == VK_SPACE) toggle();
      return 0;
    default:
      return control::default_handling(m);
  }
}

void check_box::default_paint() {
  gdi::Canvas& surface = *canvas();
  // The box is centred vertically: with a 19-pixel height, (19 − 13) / 2 = 3, so the box fills
  // rows 3 to 15.
  draw_box(surface, (pixel_height() - box_size) / 2, checked_);
  const gdi::Handle dc = gdi::CreateCanvasDC(canvas());
  gdi::Rect text_rect{text_left, 0, pixel_width(), pixel_height()};
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, screen_color(TextColor));
  const gdi::Handle old_font = gdi::SelectObject(dc, font_handle());
  gdi::DrawTextA(dc, Text, -1, text_rect, gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  // The old font is put back before the DC is deleted, because the selected font belongs to the
  // control.
  gdi::SelectObject(dc, old_font);
  gdi::DeleteDC(dc);
}

}  // namespace pb::ui
