#include "tray/app/xovreg.h"

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/environment.h"
#include "platform/pb/messagebox.h"
#include "platform/pb/transaction.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"
#include "tray/app/open_w_main.h"

namespace {

// The executable's name on this platform.
constexpr const char* kExecutableName = "xovreg";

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
