/*
 * Keeps one notification-area icon for one window by filling the single lpdata record and handing
 * it to the shell through the injected entries. Each add, modify or delete reuses whatever fields
 * earlier calls left in that record. The constructor decides once, from the reported environment,
 * whether a tray exists; the add, modify, delete and balloon requests return at once when it does
 * not. Icon handles come from ufp_get_hicon. After the request that carries a new handle is sent,
 * the replaced handle is destroyed, and the destructor deletes the icon and releases the last
 * handle.
 */
#include "tray/ui/xu_icontray.h"

#include "platform/pb/pbstring.h"

namespace {

constexpr uint32_t lr_loadfromfile_defaultsize = 80;  // LR_LOADFROMFILE + LR_DEFAULTSIZE
constexpr int32_t running_program = 0;                 // module handle of the program itself
constexpr uint32_t module_name_size = 255;

enum class icon_source { icon_file, cursor_file, module };

icon_source source_of(const std::string& name) {
  // The match ignores case: "App.ICO" counts as ".ico". Anything else, such as "file.dll,2", is
  // treated as a module to extract from.
  const std::string extension = pb::Lower(pb::Right(name, 4));
  if (extension == ".ico") return icon_source::icon_file;
  if (extension == ".cur" || extension == ".ani") return icon_source::cursor_file;
  return icon_source::module;
}

}  // namespace

xu_icontray::xu_icontray(icontray_entries entries) : entries_(std::move(entries)) { constructor(); }

xu_icontray::~xu_icontray() { destructor(); }

// The notification area exists on the NT line and on the 9x line from
// version 4 on.
int32_t xu_icontray::constructor() {
  ib_systemtrayexists = false;
  pb::environment env;
  // If the environment cannot be read, the tray stays marked absent, and every request below does
  // nothing.
  if (entries_.getenvironment(env) != 1) return 0;
  const bool windows = env.ostype == pb::OSType::windows || env.ostype == pb::OSType::windowsnt;
  // A major revision of 4 or more qualifies; 3 does not.
  ib_systemtrayexists = windows && env.osmajorrevision > 3;
  return 0;
}

int32_t xu_icontray::destructor() {
  del_icon();
  release_icon(static_cast<int32_t>(lpdata.hicon));
  return 0;
}

bool xu_icontray::trayexists() const { return ib_systemtrayexists; }

int32_t xu_icontray::ufp_get_hicon(std::string& a_icon_name) {
  int32_t handle = 0;
  if (!a_icon_name.empty()) {
    switch (source_of(a_icon_name)) {
      case icon_source::icon_file:
        handle = entries_.loadimagea(0, a_icon_name, image_icon, 0, 0, lr_loadfromfile_defaultsize);
        break;
      case icon_source::cursor_file:
        handle = entries_.loadimagea(0, a_icon_name, image_cursor, 0, 0, lr_loadfromfile_defaultsize);
        break;
      case icon_source::module: {
        int16_t index = 0;
        const size_t comma = a_icon_name.find(',');
        if (comma != std::string::npos) {
          // "file.dll,3" splits into the file "file.dll" and index 3. Because the name is taken by
          // reference, the caller's string is also cut at the comma.
          index = pb::Integer(std::string_view(a_icon_name).substr(comma + 1));
          a_icon_name.resize(comma);
        }
        handle = entries_.extracticona(0, a_icon_name, static_cast<uint32_t>(static_cast<int32_t>(index)));
        break;
      }
    }
  }
  // An empty name, or a load that gave no handle above 0, falls back to the program's own first
  // icon, which may itself be 0.
  if (handle < 1) handle = own_first_icon();
  return handle;
}

// The first icon of the program's own file. A name that filled the buffer
// was cut, and is not opened: it names another file, or none.
int32_t xu_icontray::own_first_icon() {
  std::string filename(module_name_size, ' ');
  if (entries_.getmodulefilenamea(running_program, filename, module_name_size) >= int32_t{module_name_size}) return 0;
  return entries_.extracticona(0, filename, 0);
}

void xu_icontray::add_icon(const std::string& icon_name, const std::string& tip_text, const tray_window* win) {
  if (!ib_systemtrayexists) return;
  // The flags 1 + 2 + 4 = 7 mark the message, icon and tip fields as valid for the shell.
  const int32_t replaced = fill_add_fields(icon_name, tip_text, win, nif_message + nif_icon + nif_tip);
  send(nim_add);
  release_replaced_icon(replaced);
}

void xu_icontray::add_icon(const std::string& icon_name, const std::string& tip_text, const tray_window* win,
                           const std::string& balloon_title, const std::string& balloon_tip) {
  if (!ib_systemtrayexists) return;
  const int32_t replaced = fill_add_fields(icon_name, tip_text, win, nif_message + nif_icon + nif_tip + nif_info);
  lpdata.dwstate = 0;
  lpdata.dwstatemask = 0;
  store_ansi_text(lpdata.szinfo, balloon_tip);
  lpdata.utimeoutorversion = 15000;
  store_ansi_text(lpdata.szinfotitle, balloon_title);
  lpdata.dwinfoflags = niif_info;
  send(nim_add);
  release_replaced_icon(replaced);
}

// The fields both forms of add_icon set; returns the icon it replaced.
int32_t xu_icontray::fill_add_fields(const std::string& icon_name, const std::string& tip_text,
                                     const tray_window* win, uint32_t flags) {
  i_win = win;
  lpdata.cbsize = sizeof(::notifyicondata);
  store_ansi_text(lpdata.sztip, tip_text);
  lpdata.uflags = flags;
  lpdata.uid = icon_id;
  // With a null window, hwnd is 0, but the null pointer is still stored in i_win.
  lpdata.hwnd = i_win == nullptr ? 0 : i_win->native_handle();
  lpdata.ucallbackmessage = callback_message;
  // The old handle is captured before ufp_get_hicon overwrites it, so it can be released after the
  // send.
  const int32_t replaced = static_cast<int32_t>(lpdata.hicon);
  std::string name = icon_name;
  // The name is copied because ufp_get_hicon cuts its argument at a comma.
  lpdata.hicon = static_cast<uint32_t>(ufp_get_hicon(name));
  return replaced;
}

void xu_icontray::del_icon() {
  if (!ib_systemtrayexists) return;
  send(nim_delete);
}

void xu_icontray::modify_icon(const std::string& icon_name) {
  if (!ib_systemtrayexists) return;
  const int32_t replaced = static_cast<int32_t>(lpdata.hicon);
  std::string name = icon_name;
  lpdata.hicon = static_cast<uint32_t>(ufp_get_hicon(name));
  // Only nif_icon is flagged, so the shell leaves the tip and the callback unchanged. The flags
  // then stay in lpdata until the next request sets them.
  lpdata.uflags = nif_icon;
  send(nim_modify);
  release_replaced_icon(replaced);
}

void xu_icontray::modify_tip(const std::string& tip_text) {
  if (!ib_systemtrayexists) return;
  store_ansi_text(lpdata.sztip, tip_text);
  lpdata.uflags = nif_tip;
  send(nim_modify);
}

void xu_icontray::show_balloontip(const std::string& tip_title, const std::string& tip) {
  if (!ib_systemtrayexists) return;
  // Message, icon and tip are flagged again together with info, so their values still held in
  // lpdata from the last add or modify are resent.
  lpdata.uflags = nif_message + nif_icon + nif_tip + nif_info;
  store_ansi_text(lpdata.szinfo, tip);
  store_ansi_text(lpdata.szinfotitle, tip_title);
  send(nim_modify);
}

// The shell's answer is not examined: the record keeps what was written.
void xu_icontray::send(uint32_t request) { entries_.shell_notifyicon(request, lpdata); }

// The shell copies the image it shows, so a replaced icon can go once the
// request carrying its successor is sent.
void xu_icontray::release_replaced_icon(int32_t replaced) {
  // When the new handle has the same value, release is skipped, so the icon being shown is not
  // destroyed.
  if (static_cast<uint32_t>(replaced) == lpdata.hicon) return;
  release_icon(replaced);
}

void xu_icontray::release_icon(int32_t hicon) {
  // A handle below 1 means nothing was loaded. An entries set without destroyicon is not called.
  if (hicon < 1 || !entries_.destroyicon) return;
  entries_.destroyicon(hicon);
}
