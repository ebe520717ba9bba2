/*
 * Adapts the window's tray-menu declarations, whose arguments and results are all uint32_t, to the
 * typed win32 layer. Each wrapper forwards one call, casting values between the signed and
 * unsigned types and dropping any argument the win32 layer does not take.
 */
#include "tray/ui/w_main_externals.h"

#include "platform/win32/user32_menu.h"
#include "platform/win32/user32_window.h"

namespace w_main_externals {

uint32_t getcursorpos(pointapi& lppoint) {
  win32::POINT point;
  const int32_t result = win32::GetCursorPos(point);
  // A negative coordinate wraps to a large unsigned value, and the int32_t casts in trackpopupmenu
  // turn it back.
  lppoint.x = static_cast<uint32_t>(point.x);
  lppoint.y = static_cast<uint32_t>(point.y);
  return static_cast<uint32_t>(result);
}

// The class name is passed as 0 (no class) by every caller.
uint32_t findwindow(uint32_t /*lpclassname*/, const std::string& lpwindowname) {
  return win32::FindWindowA(nullptr, lpwindowname);
}

uint32_t createpopupmenu() { return win32::CreatePopupMenu(); }

uint32_t destroymenu(uint32_t hmenu) { return static_cast<uint32_t>(win32::DestroyMenu(hmenu)); }

uint32_t appendmenu(uint32_t hmenu, uint32_t wflags, uint32_t widnewitem, const std::string& lpnewitem) {
  return static_cast<uint32_t>(win32::AppendMenuA(hmenu, wflags, widnewitem, lpnewitem));
}

uint32_t showwindow(uint32_t hwnd, uint32_t ncmdshow) {
  return static_cast<uint32_t>(win32::ShowWindow(hwnd, static_cast<int32_t>(ncmdshow)));
}

uint32_t trackpopupmenu(uint32_t hmenu, uint32_t wflags, uint32_t xx, uint32_t yy, uint32_t nreserved, uint32_t hwnd,
                        uint32_t /*abc*/) {
  // The argument abc is dropped, and nullptr is passed in its place.
  return win32::TrackPopupMenu(hmenu, wflags, static_cast<int32_t>(xx), static_cast<int32_t>(yy),
                               static_cast<int32_t>(nreserved), hwnd, nullptr);
}

}  // namespace w_main_externals
