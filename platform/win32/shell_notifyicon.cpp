/*
 * Keeps the notification-area icons in a table keyed by window and icon identifier.
 * Shell_NotifyIconA checks the record size, then adds, changes or removes an entry. The fields
 * named by the record's flags are read from fixed byte offsets into the entry's state. A Qt tray
 * icon is made only when a GUI application exists, but the state is kept either way, so
 * notify_icons reports it. Tray activation looks the icon up again by key and posts its callback
 * message to its window.
 */
#include "platform/win32/shell_notifyicon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>

#include "platform/pb/codec.h"

#include <cstring>
#include <map>
#include <utility>

namespace win32 {
namespace {

// Field offsets of the 488-byte ANSI record.
constexpr size_t at_cbsize = 0;
// Fields are 4-byte little-endian words. The tip spans bytes 24 to 151 and 8 bytes are skipped
// before the balloon text at 160 to 415. The timeout is at 416, the title spans 420 to 483, and
// the balloon flags at 484 to 487 end the 488-byte record.
constexpr size_t at_hwnd = 4;
constexpr size_t at_uid = 8;
constexpr size_t at_uflags = 12;
constexpr size_t at_callback = 16;
constexpr size_t at_hicon = 20;
constexpr size_t at_tip = 24;
constexpr size_t tip_size = 128;
constexpr size_t at_info = 160;
constexpr size_t info_size = 256;
constexpr size_t at_timeout = 416;
constexpr size_t at_info_title = 420;
constexpr size_t info_title_size = 64;
constexpr size_t at_info_flags = 484;

// Builds the value byte by byte so the result is little-endian on any host. memcpy avoids an
// unaligned read: bytes E8 01 00 00 give 488.
uint32_t read_u32(const void* record, size_t offset) {
  unsigned char bytes[4];
  std::memcpy(bytes, static_cast<const unsigned char*>(record) + offset, 4);
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// A zero-terminated text of a char field; a field without a zero ends at its size.
std::string read_text(const void* record, size_t offset, size_t size) {
  const char* start = static_cast<const char*>(record) + offset;
  // strnlen stops at the field size, so a 128-byte tip with no zero yields 128 characters.
  return std::string(start, strnlen(start, size));
}

// state is kept for every icon. tray stays null without a GUI application, and QPointer also turns
// null if Qt deletes the object.
struct shell_icon {
  notify_icon state;
  QPointer<QSystemTrayIcon> tray;
};

using icon_key = std::pair<HWND, uint32_t>;

struct shell_state {
  std::map<icon_key, shell_icon> icons;
  icon_pixels pixels;
};

shell_state& shell() {
  static shell_state instance;
  return instance;
}

// A console-only QCoreApplication gets no tray icons, though requests still succeed.
bool gui_running() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Empty icon when no lookup is set, for handle 0, or when the lookup returns a null image.
QIcon icon_of(uint32_t hicon) {
  if (!shell().pixels || hicon == 0) return QIcon();
  const QImage image = shell().pixels(hicon);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

uint32_t mouse_message_of(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context: return WM_RBUTTONUP;
    case QSystemTrayIcon::Trigger: return WM_LBUTTONUP;
    case QSystemTrayIcon::MiddleClick: return WM_MBUTTONUP;
    default: return 0;
  }
}

// Only the low four bits choose the icon: 0x12 gives 2, a warning. Unknown values show no icon.
QSystemTrayIcon::MessageIcon balloon_icon_of(uint32_t kind) {
  switch (kind & 0x0F) {
    case NIIF_INFO: return QSystemTrayIcon::Information;
    case NIIF_WARNING: return QSystemTrayIcon::Warning;
    case NIIF_ERROR: return QSystemTrayIcon::Critical;
    default: return QSystemTrayIcon::NoIcon;
  }
}

void create_tray(shell_icon& icon) {
  if (!gui_running()) return;
  // Owned by the application object, so it never outlives it.
  icon.tray = new QSystemTrayIcon(QCoreApplication::instance());
  const icon_key key{icon.state.hwnd, icon.state.uid};
  // Captures the key rather than the entry and looks it up on each signal. The post therefore uses
  // the callback message and window as they stand after any later modify.
  QObject::connect(icon.tray, &QSystemTrayIcon::activated, [key](QSystemTrayIcon::ActivationReason reason) {
    const auto found = shell().icons.find(key);
    const uint32_t mouse = mouse_message_of(reason);
    if (found == shell().icons.end() || mouse == 0) return;
    const notify_icon& state = found->second.state;
    // PostMessageA refuses a window that is no longer registered, so the click is then dropped.
    PostMessageA(state.hwnd, state.callback_message, state.uid, static_cast<int32_t>(mouse));
  });
}

// Takes the fields that the record's flags name; true when it carries a
// balloon to show.
bool apply(shell_icon& icon, const void* record) {
  // Fields whose flag is absent keep their earlier values. NIF_INFO with empty text stores the
  // balloon fields but shows nothing.
  const uint32_t flags = read_u32(record, at_uflags);
  notify_icon& state = icon.state;
  if (flags & NIF_MESSAGE) state.callback_message = read_u32(record, at_callback);
  if (flags & NIF_ICON) {
    state.hicon = read_u32(record, at_hicon);
    if (icon.tray) icon.tray->setIcon(icon_of(state.hicon));
  }
  if (flags & NIF_TIP) {
    state.tip = read_text(record, at_tip, tip_size);
    if (icon.tray) icon.tray->setToolTip(pb::to_qstring(state.tip));
  }
  if ((flags & NIF_INFO) == 0) return false;
  state.balloon_text = read_text(record, at_info, info_size);
  state.balloon_title = read_text(record, at_info_title, info_title_size);
  state.balloon_timeout = read_u32(record, at_timeout);
  state.balloon_kind = read_u32(record, at_info_flags);
  return !state.balloon_text.empty();
}

void show_balloon(shell_icon& icon) {
  const notify_icon& state = icon.state;
  // Counted before the tray check, so balloons requested without a GUI still show in notify_icons.
  ++icon.state.balloons_shown;
  if (!icon.tray) return;
  icon.tray->showMessage(pb::to_qstring(state.balloon_title), pb::to_qstring(state.balloon_text),
                         balloon_icon_of(state.balloon_kind), static_cast<int>(state.balloon_timeout));
}

uint32_t add(const icon_key& key, const void* record) {
  // A second add for the same key is refused and leaves the existing entry untouched.
  if (shell().icons.contains(key)) return 0;
  shell_icon& icon = shell().icons[key];
  icon.state.hwnd = key.first;
  icon.state.uid = key.second;
  // The tray exists before apply, so the icon and tip go straight onto it. show comes after, so
  // the icon first appears with them.
  create_tray(icon);
  const bool balloon = apply(icon, record);
  if (icon.tray) icon.tray->show();
  if (balloon) show_balloon(icon);
  return 1;
}

uint32_t modify(const icon_key& key, const void* record) {
  const auto found = shell().icons.find(key);
  if (found == shell().icons.end()) return 0;
  // Answers 1 for any known icon, even when the flags name nothing.
  if (apply(found->second, record)) show_balloon(found->second);
  return 1;
}

uint32_t remove(const icon_key& key) {
  const auto found = shell().icons.find(key);
  if (found == shell().icons.end()) return 0;
  // The tray is deleted before the entry goes. data() is null when there is no tray, and deleting
  // null does nothing.
  delete found->second.tray.data();
  shell().icons.erase(found);
  return 1;
}

}  // namespace

uint32_t Shell_NotifyIconA(uint32_t message, const void* record) {
  // The size word is checked before any other field is read. A null record is refused.
  if (record == nullptr || read_u32(record, at_cbsize) != NOTIFYICONDATA_SIZE) return 0;
  const icon_key key{read_u32(record, at_hwnd), read_u32(record, at_uid)};
  switch (message) {
    case NIM_ADD: return add(key, record);
    case NIM_MODIFY: return modify(key, record);
    case NIM_DELETE: return remove(key);
    default: return 0;
  }
}

void set_icon_pixels(icon_pixels lookup) { shell().pixels = std::move(lookup); }

std::vector<notify_icon> notify_icons() {
  std::vector<notify_icon> out;
  // States are copied in key order, by window and then by identifier.
  for (const auto& [key, icon] : shell().icons) out.push_back(icon.state);
  return out;
}

QSystemTrayIcon* notify_icon_object(HWND hwnd, uint32_t uid) {
  const auto found = shell().icons.find({hwnd, uid});
  return found == shell().icons.end() ? nullptr : found->second.tray.data();
}

}  // namespace win32
