#pragma once
// Top-level windows as user32 sees them: a handle per window, found by its
// title, shown by ShowWindow, and a place to post window messages to.
//
// A window of the program registers itself with what these entries need of
// it; the handle it gets back is the one it hands to the shell (tray icon)
// and that FindWindowA answers with. Messages posted to a handle run from the
// Qt event loop, after the message being handled, and are dropped when the
// window has gone by then.
#include <cstdint>
#include <functional>
#include <string>

namespace win32 {

using HWND = uint32_t;

struct window_entry {
  std::function<std::string()> title;  // code page 936
  std::function<void(int32_t command)> show;  // ShowWindow's nCmdShow
  std::function<void(uint32_t msg, uint32_t wparam, int32_t lparam)> receive;  // window procedure
};

HWND register_window(window_entry entry);
// Registers a window under the handle its own object model gave it; false
// when that handle is taken.
bool register_window_as(HWND hwnd, window_entry entry);
void unregister_window(HWND hwnd);
bool is_window(HWND hwnd);

// Queues a message for the window; 0 when there is no such window.
int32_t PostMessageA(HWND hwnd, uint32_t msg, uint32_t wparam, int32_t lparam);

// The handle of the first registered window with exactly this title; the
// class name is ignored (empty or null in every call of this program). 0 when
// there is none.
HWND FindWindowA(const char* class_name, const std::string& window_name);

// SW_HIDE 0, SW_SHOWNORMAL 1, SW_SHOWMINIMIZED 2, SW_SHOWMAXIMIZED 3, SW_SHOW 5,
// SW_MINIMIZE 6, SW_RESTORE 9. Returns 0 for an unknown window (nothing happens).
constexpr int32_t SW_HIDE = 0;
constexpr int32_t SW_SHOWNORMAL = 1;
constexpr int32_t SW_SHOWMINIMIZED = 2;
constexpr int32_t SW_SHOWMAXIMIZED = 3;
constexpr int32_t SW_SHOW = 5;
constexpr int32_t SW_MINIMIZE = 6;
constexpr int32_t SW_RESTORE = 9;
int32_t ShowWindow(HWND hwnd, int32_t command);

}  // namespace win32
