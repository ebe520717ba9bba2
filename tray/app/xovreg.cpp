#include "tray/app/xovreg.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/codec.h"
#include "platform/pb/environment.h"
#include "platform/pb/messagebox.h"
#include "platform/pb/transaction.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"
#include "tray/app/open_w_main.h"

namespace {

// The executable's name on this platform.
constexpr const char* kExecutableName = "xovreg";

// Without the folder's name (it was removed while the program was started in
// it) the settings file and the database would be looked for in "/".
void refuse_unreadable_folder(int error) {
  const std::string why = std::string("the folder the program was started in cannot be read: ") + std::strerror(error);
  win32::log_line(why);
  pb::MessageBox("连接主数据库失败", "连接数据库失败:" + pb::file_name_to_cp936(why), pb::StopSign, pb::OK);
}

}  // namespace

xovreg::xovreg() : open_main_window(open_w_main) {}

void xovreg::create() {
  appname = "xovreg";
  sqlca = new pb::transaction;
}

bool xovreg::open(const std::string& /*commandline*/) {
  gfunc = new n_func;
  gefunc = new nvo_external_func;
  gfunc->gs_appname = "Corvane通信服务程序-[Corvane软件]";
  gfunc->gs_apppath = pb::GetCurrentDirectory();
  if (gfunc->gs_apppath.empty()) {
    refuse_unreadable_folder(errno);
    startup_exit_status_ = 1;
    return false;
  }
  gfunc->initfile = gfunc->gs_apppath + "/XOVREG.DLL";
  // Port names the settings file points at other devices (section "ports").
  win32::port_map::load_from_settings(gfunc->initfile);

  if (gfunc->of_process(kExecutableName) == 1) {
    pb::MessageBox("提示", "已有一个 " + gfunc->gs_appname + " 在运行!");
    return false;
  }
  if (uf_conn() < 1) {
    startup_exit_status_ = 1;
    return false;
  }
  if (open_main_window) open_main_window();
  return true;
}

void xovreg::close() {
  if (sqlca != nullptr) sqlca->disconnect();
}

void xovreg::destroy() {
  delete sqlca;
  sqlca = nullptr;
}
