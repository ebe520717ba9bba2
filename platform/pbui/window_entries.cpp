/*
 * Implements the user32 window entries by looking up the handle in the runtime's control table. An
 * unknown handle makes an entry return 0 without side effects, except that SetCapture then returns
 * the current holder. Painting contexts are canvas DCs on the control, and EndPaint and ReleaseDC
 * delete them.
 */
#include "platform/pbui/window_entries.h"

#include "platform/pbui/control.h"
#include "platform/pbui/runtime.h"

namespace pb::ui {
namespace {

control* find_control(handle hwnd) { return current_runtime().find(hwnd); }

}  // namespace

uint32_t GetWindowLongA(handle hwnd, int32_t index) {
  control* c = find_control(hwnd);
  // Only GWL_STYLE is kept, so any other index reads as 0, just like an unknown window.
  if (c == nullptr || index != GWL_STYLE) return 0;
  return c->style();
}

uint32_t SetWindowLongA(handle hwnd, int32_t index, uint32_t value) {
  control* c = find_control(hwnd);
  if (c == nullptr || index != GWL_STYLE) return 0;
  const uint32_t previous = c->style();
  c->set_style(value);
  return previous;
}

int32_t GetClientRect(handle hwnd, gdi::Rect& rect) {
  control* c = find_control(hwnd);
  if (c == nullptr) return 0;
  rect = {0, 0, c->pixel_width(), c->pixel_height()};
  return 1;
}

int32_t InvalidateRect(handle hwnd, const gdi::Rect* /*rect*/, bool erase) {
  control* c = find_control(hwnd);
  if (c == nullptr) return 0;
  c->invalidate(erase);
  return 1;
}

int32_t ValidateRect(handle hwnd, const gdi::Rect* /*rect*/) {
  control* c = find_control(hwnd);
  if (c == nullptr) return 0;
  c->validate();
  return 1;
}

handle SetCapture(handle hwnd) {
  // An unknown window leaves the capture as it is and reports its current holder.
  if (find_control(hwnd) == nullptr) return current_runtime().capture();
  return current_runtime().set_capture(hwnd);
}

int32_t ReleaseCapture() {
  current_runtime().release_capture();
  return 1;
}

handle GetCapture() { return current_runtime().capture(); }

handle GetFocus() {
  control* focused = current_runtime().focus();
  return focused == nullptr ? 0 : focused->Handle();
}

gdi::Handle BeginPaint(handle hwnd, paint_struct& paint) {
  // Cleared first, so an unknown window gets a zeroed record with hdc 0, which EndPaint skips.
  paint = paint_struct{};
  control* c = find_control(hwnd);
  if (c == nullptr) return 0;
  // ferase reports the erase request as it stood on entry, before the erase and validation below.
  paint.ferase = c->erase_pending() ? 1 : 0;
  paint.rcpaint = {0, 0, c->pixel_width(), c->pixel_height()};
  if (c->erase_pending()) c->erase_background();
  c->validate();
  paint.hdc = gdi::CreateCanvasDC(c->canvas());
  return paint.hdc;
}

int32_t EndPaint(handle /*hwnd*/, const paint_struct& paint) {
  if (paint.hdc != 0) gdi::DeleteDC(paint.hdc);
  return 1;
}

gdi::Handle GetDC(handle hwnd) {
  control* c = find_control(hwnd);
  if (c == nullptr) return 0;
  return gdi::CreateCanvasDC(c->canvas());
}

int32_t ReleaseDC(handle /*hwnd*/, gdi::Handle hdc) { return gdi::DeleteDC(hdc); }

int32_t SetWindowRgn(handle hwnd, gdi::Handle region, bool /*redraw*/) {
  control* c = find_control(hwnd);
  if (c == nullptr) return 0;
  c->set_window_region(region);
  return 1;
}

int32_t SendMessageA(handle hwnd, uint32_t msg, uint32_t wparam, int32_t lparam) {
  control* c = find_control(hwnd);
  if (c == nullptr) return 0;
  // The message goes through the control's own send, so WM_GETFONT and other messages get the
  // control's answer.
  return c->send({msg, wparam, lparam});
}

}  // namespace pb::ui
