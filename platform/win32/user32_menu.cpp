/*
 * Keeps pop-up menus as lists of items in a table keyed by menu handle. TrackPopupMenu passes the
 * list to the installed backend, or to a Qt menu when none is set. It then returns the chosen
 * identifier or posts it to the owner window as WM_COMMAND. Menus stay in the table until
 * DestroyMenu.
 */
#include "platform/win32/user32_menu.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QMenu>

#include "platform/pb/codec.h"

#include <map>

namespace win32 {
namespace {

struct menu_table {
  std::map<HMENU, std::vector<menu_item>> menus;
  // Advances by 4 per menu and never goes back, so a destroyed handle is not handed out again.
  HMENU next = 0x00030000;
  popup_backend backend;
};

menu_table& table() {
  static menu_table instance;
  return instance;
}

uint32_t show_qt_menu(const popup_request& request) {
  // Needs a widgets QApplication. Without one the menu counts as dismissed.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  QMenu menu;
  for (const menu_item& item : request.items) {
    if (item.flags & MF_SEPARATOR) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(pb::to_qstring(item.text));
    // An item whose identifier is 0 cannot be told apart from a dismissal.
    action->setData(item.id);
    action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
    action->setCheckable((item.flags & MF_CHECKED) != 0);
    action->setChecked((item.flags & MF_CHECKED) != 0);
  }
  const QAction* chosen = menu.exec(QPoint(request.x, request.y));
  return chosen == nullptr ? 0 : chosen->data().toUInt();
}

}  // namespace

void set_popup_backend(popup_backend backend) { table().backend = std::move(backend); }

HMENU CreatePopupMenu() {
  menu_table& t = table();
  const HMENU menu = t.next;
  t.next += 4;
  t.menus.emplace(menu, std::vector<menu_item>{});
  return menu;
}

int32_t AppendMenuA(HMENU menu, uint32_t flags, uint32_t id, const std::string& text) {
  const auto found = table().menus.find(menu);
  if (found == table().menus.end()) return 0;
  // Text given with a separator is dropped.
  found->second.push_back({flags, id, (flags & MF_SEPARATOR) ? std::string() : text});
  return 1;
}

uint32_t TrackPopupMenu(HMENU menu, uint32_t flags, int32_t x, int32_t y, int32_t /*reserved*/, HWND owner,
                        const void* /*rect*/) {
  const auto found = table().menus.find(menu);
  if (found == table().menus.end() || !is_window(owner)) return 0;
  const popup_request request{menu, found->second, flags, x, y, owner};
  const uint32_t chosen = table().backend ? table().backend(request) : show_qt_menu(request);
  if (flags & TPM_RETURNCMD) return chosen;
  if (chosen != 0 && (flags & TPM_NONOTIFY) == 0) PostMessageA(owner, WM_COMMAND, chosen, 0);
  // Without TPM_RETURNCMD only 1 or 0 is returned, even though the identifier may also have been
  // posted.
  return chosen != 0 ? 1 : 0;
}

// erase counts removed entries, so an unknown handle gives 0.
int32_t DestroyMenu(HMENU menu) { return table().menus.erase(menu) == 1 ? 1 : 0; }

std::size_t live_menus() { return table().menus.size(); }

int32_t GetCursorPos(POINT& point) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  const QPoint position = QCursor::pos();
  point.x = position.x();
  point.y = position.y();
  return 1;
}

}  // namespace win32
