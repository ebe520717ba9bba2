#pragma once
// user32 entries that work on the runtime's windows and controls (by window
// handle): style word, client rectangle, update region, mouse capture,
// painting contexts, window region, focus, and the messages sent to them.
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/pbui/messages.h"

namespace pb::ui {

inline constexpr int32_t GWL_STYLE = -16;

// Image of the Win32 PAINTSTRUCT record.
struct paint_struct {
  uint32_t hdc = 0;
  uint32_t ferase = 0;
  gdi::Rect rcpaint{};
  uint32_t frestore = 0;
  uint32_t fincupdate = 0;
  char rgbreserved[32] = {};
};

uint32_t GetWindowLongA(handle hwnd, int32_t index);
// Sets the value; returns the previous one (0 for an unknown window or index).
uint32_t SetWindowLongA(handle hwnd, int32_t index, uint32_t value);
int32_t GetClientRect(handle hwnd, gdi::Rect& rect);
// Marks the whole client area for painting (the rectangle only bounds the
// area: this layer keeps one update rectangle, the client area).
int32_t InvalidateRect(handle hwnd, const gdi::Rect* rect, bool erase);
int32_t ValidateRect(handle hwnd, const gdi::Rect* rect);

handle SetCapture(handle hwnd);
int32_t ReleaseCapture();
handle GetCapture();
handle GetFocus();

// A context on the window's client pixels; BeginPaint also validates the
// window and erases it first when the erase was asked for. The window region
// is not a clip here: the screen widget shows only the pixels inside it.
gdi::Handle BeginPaint(handle hwnd, paint_struct& paint);
int32_t EndPaint(handle hwnd, const paint_struct& paint);
gdi::Handle GetDC(handle hwnd);
int32_t ReleaseDC(handle hwnd, gdi::Handle hdc);

// The window takes the region (0 removes it); the previous one is deleted.
int32_t SetWindowRgn(handle hwnd, gdi::Handle region, bool redraw);

// Sends a message to the window and returns its result (WM_GETFONT gives
// the font the runtime made for the control).
int32_t SendMessageA(handle hwnd, uint32_t msg, uint32_t wparam, int32_t lparam);

}  // namespace pb::ui
