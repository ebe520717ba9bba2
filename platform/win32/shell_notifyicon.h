#pragma once
// Shell_NotifyIconA: icons in the notification area, shown with Qt's tray
// icon. The request record is the ANSI NOTIFYICONDATA in its 488-byte form
// (with the balloon fields, without the GUID); it is read by field offset,
// as the shell does, so callers pass their own image of it.
//
// Mouse activity on an icon goes back to the window named in the record as
// its callback message, posted with the icon identifier as wparam and the
// mouse message as lparam: a double click 515, a right-button release 517,
// a left click 514, a middle click 520.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/user32_window.h"

class QImage;
class QSystemTrayIcon;

namespace win32 {

constexpr uint32_t NIM_ADD = 0;
constexpr uint32_t NIM_MODIFY = 1;
constexpr uint32_t NIM_DELETE = 2;

constexpr uint32_t NIF_MESSAGE = 1;
constexpr uint32_t NIF_ICON = 2;
constexpr uint32_t NIF_TIP = 4;
constexpr uint32_t NIF_INFO = 16;

constexpr uint32_t NIIF_NONE = 0;
constexpr uint32_t NIIF_INFO = 1;
constexpr uint32_t NIIF_WARNING = 2;
constexpr uint32_t NIIF_ERROR = 3;

constexpr uint32_t NOTIFYICONDATA_SIZE = 488;

constexpr uint32_t WM_LBUTTONUP = 514;
constexpr uint32_t WM_LBUTTONDBLCLK = 515;
constexpr uint32_t WM_RBUTTONUP = 517;
constexpr uint32_t WM_MBUTTONUP = 520;

// 1 when the shell took the request, 0 when it refused it: a record whose
// size is not 488, an add for an icon that is already there, a change or
// removal of an icon that is not.
uint32_t Shell_NotifyIconA(uint32_t message, const void* record);

// The pixels of an icon handle; the program sets this to its icon table.
// Without it (or for an unknown handle) the tray shows an empty icon.
using icon_pixels = std::function<QImage(uint32_t hicon)>;
void set_icon_pixels(icon_pixels lookup);

// What the shell holds for one icon.
struct notify_icon {
  HWND hwnd = 0;
  uint32_t uid = 0;
  uint32_t callback_message = 0;
  uint32_t hicon = 0;
  std::string tip;  // code page 936
  std::string balloon_title;
  std::string balloon_text;
  uint32_t balloon_timeout = 0;
  uint32_t balloon_kind = 0;
  int balloons_shown = 0;
};
std::vector<notify_icon> notify_icons();

// The Qt tray icon behind an icon (null without one or without a GUI
// application); its activated signal is what posts the callback message.
QSystemTrayIcon* notify_icon_object(HWND hwnd, uint32_t uid);

}  // namespace win32
