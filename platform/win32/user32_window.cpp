/*
 * Registers windows in a table keyed by handle, each entry carrying optional receive, title and
 * show callbacks. PostMessageA queues delivery on the Qt event loop and looks the window up again
 * when the call runs.
 */
#include "platform/win32/user32_window.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <map>

namespace win32 {
namespace {

struct window_table {
  std::map<HWND, window_entry> windows;
  // Advances by 4 per registration and never goes back.
  HWND next = 0x00020000;
};

window_table& table() {
  static window_table instance;
  return instance;
}

}  // namespace

HWND register_window(window_entry entry) {
  window_table& t = table();
  const HWND hwnd = t.next;
  t.next += 4;
  t.windows.emplace(hwnd, std::move(entry));
  return hwnd;
}

bool register_window_as(HWND hwnd, window_entry entry) {
  if (hwnd == 0) return false;
  // Refuses handle 0 and a handle that is already registered.
  return table().windows.emplace(hwnd, std::move(entry)).second;
}

void unregister_window(HWND hwnd) { table().windows.erase(hwnd); }

bool is_window(HWND hwnd) { return table().windows.contains(hwnd); }

int32_t PostMessageA(HWND hwnd, uint32_t msg, uint32_t wparam, int32_t lparam) {
  if (!is_window(hwnd) || QCoreApplication::instance() == nullptr) return 0;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [hwnd, msg, wparam, lparam] {
        const auto found = table().windows.find(hwnd);
        if (found == table().windows.end() || !found->second.receive) return;
        // Copy: the window may unregister itself while handling the message.
        const auto receive = found->second.receive;
        receive(msg, wparam, lparam);
      },
      Qt::QueuedConnection);
  // Answers 1 once queued, even if the window is gone by delivery time.
  return 1;
}

// The class name is ignored. The first matching title in handle order wins.
HWND FindWindowA(const char* /*class_name*/, const std::string& window_name) {
  for (const auto& [hwnd, entry] : table().windows) {
    if (entry.title && entry.title() == window_name) return hwnd;
  }
  return 0;
}

int32_t ShowWindow(HWND hwnd, int32_t command) {
  const auto found = table().windows.find(hwnd);
  if (found == table().windows.end() || !found->second.show) return 0;
  // Copied before the call, as in PostMessageA.
  const auto show = found->second.show;
  show(command);
  return 1;
}

}  // namespace win32
