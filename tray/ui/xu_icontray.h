#pragma once
// The tray-icon object: one icon in the notification area on behalf of one
// window. Every request goes to the shell with the object's one
// notifyicondata record; mouse activity comes back to the window as message
// 1024 with the icon identifier 100 and the mouse message.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/pb/environment.h"
#include "tray/ui/notifyicondata.h"

// What the tray icon needs of a window: its native handle.
class tray_window {
 public:
  virtual ~tray_window() = default;
  virtual uint32_t native_handle() const = 0;
};

// The entries the object calls, as it declares them. The defaults reach the
// platform; tests replace them to watch the calls.
struct icontray_entries {
  std::function<int32_t(int32_t hinstance, const std::string& name, uint32_t type, int16_t width, int16_t height,
                        uint32_t flags)>
      loadimagea;
  std::function<int32_t(int32_t hinst, const std::string& file, uint32_t index)> extracticona;
  std::function<int16_t(int32_t hinst, std::string& filename, uint32_t size)> getmodulefilenamea;
  std::function<uint32_t(uint32_t message, notifyicondata& data)> shell_notifyicon;
  std::function<int16_t(pb::environment& env)> getenvironment;
  // Releases an icon that the object no longer shows.
  std::function<int32_t(int32_t hicon)> destroyicon;

  static icontray_entries platform();
};

class xu_icontray {
 public:
  // Runs the constructor event: the tray check.
  explicit xu_icontray(icontray_entries entries = icontray_entries::platform());
  // Runs the destructor event: removes the icon.
  ~xu_icontray();
  xu_icontray(const xu_icontray&) = delete;
  xu_icontray& operator=(const xu_icontray&) = delete;

  bool trayexists() const;
  int32_t ufp_get_hicon(std::string& a_icon_name);
  void add_icon(const std::string& icon_name, const std::string& tip_text, const tray_window* win);
  void add_icon(const std::string& icon_name, const std::string& tip_text, const tray_window* win,
                const std::string& balloon_title, const std::string& balloon_tip);
  void del_icon();
  void modify_icon(const std::string& icon_name);
  void modify_tip(const std::string& tip_text);
  void show_balloontip(const std::string& tip_title, const std::string& tip);
  ::notifyicondata notifyicondata() const { return lpdata; }

  // The window of the last add that got past the tray check.
  const tray_window* window() const { return i_win; }

  static constexpr uint32_t nif_message = 1;
  static constexpr uint32_t nif_icon = 2;
  static constexpr uint32_t nif_tip = 4;
  static constexpr uint32_t nif_info = 16;
  static constexpr uint32_t nim_add = 0;
  static constexpr uint32_t nim_modify = 1;
  static constexpr uint32_t nim_delete = 2;
  static constexpr uint32_t niif_info = 1;
  static constexpr int16_t image_icon = 1;
  static constexpr int16_t image_cursor = 2;

  static constexpr uint32_t icon_id = 100;
  static constexpr uint32_t callback_message = 1024;

 private:
  int32_t constructor();
  int32_t destructor();
  int32_t fill_add_fields(const std::string& icon_name, const std::string& tip_text, const tray_window* win,
                          uint32_t flags);
  void send(uint32_t request);
  int32_t own_first_icon();
  void release_replaced_icon(int32_t replaced);
  void release_icon(int32_t hicon);

  icontray_entries entries_;
  ::notifyicondata lpdata{};
  const tray_window* i_win = nullptr;
  bool ib_systemtrayexists = false;
};
