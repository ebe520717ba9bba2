#pragma once
// Pop-up menus and the cursor position (user32). A menu is built from the
// items appended to it and shown, when tracked, by a backend: a Qt menu at
// the given screen position in the program, a scripted answer in tests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/user32_window.h"

namespace win32 {

using HMENU = uint32_t;

constexpr uint32_t MF_STRING = 0x0000;
constexpr uint32_t MF_GRAYED = 0x0001;
constexpr uint32_t MF_DISABLED = 0x0002;
constexpr uint32_t MF_CHECKED = 0x0008;
constexpr uint32_t MF_SEPARATOR = 0x0800;

constexpr uint32_t TPM_RIGHTBUTTON = 0x0002;
constexpr uint32_t TPM_NONOTIFY = 0x0080;
constexpr uint32_t TPM_RETURNCMD = 0x0100;

constexpr uint32_t WM_COMMAND = 0x0111;

struct menu_item {
  uint32_t flags = 0;
  uint32_t id = 0;
  std::string text;  // code page 936
};

// What a backend is asked to show.
struct popup_request {
  HMENU menu = 0;
  std::vector<menu_item> items;
  uint32_t flags = 0;
  int32_t x = 0;
  int32_t y = 0;
  HWND owner = 0;
};

// Shows the menu and answers the identifier chosen, 0 when it was dismissed.
using popup_backend = std::function<uint32_t(const popup_request&)>;
// An empty function restores the Qt menus.
void set_popup_backend(popup_backend backend);

HMENU CreatePopupMenu();
int32_t AppendMenuA(HMENU menu, uint32_t flags, uint32_t id, const std::string& text);
// With TPM_RETURNCMD the chosen identifier (0 when dismissed); otherwise
// non-zero when an item was chosen, and WM_COMMAND goes to the owner unless
// TPM_NONOTIFY. A menu without an owner window is not shown (0).
uint32_t TrackPopupMenu(HMENU menu, uint32_t flags, int32_t x, int32_t y, int32_t reserved, HWND owner,
                        const void* rect);
int32_t DestroyMenu(HMENU menu);

// Menus created and not yet destroyed.
std::size_t live_menus();

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};
// The mouse position in screen pixels.
int32_t GetCursorPos(POINT& point);

}  // namespace win32
