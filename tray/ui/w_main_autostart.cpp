// The main window's autostart box: the Run value of the registry and the
// flag in section "start" of the settings file.
#include <cerrno>

#include "decl/globals.h"
#include "platform/pb/codec.h"
#include "platform/pb/file_problem.h"
#include "platform/pb/profile.h"
#include "platform/pb/registry.h"
#include "platform/win32/layer_log.h"
#include "pos/n_func.h"
#include "tray/ui/app_icon.h"
#include "tray/ui/w_main.h"

namespace {

const std::string run_key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

void w_main::cbx_1_constructor() {
  if (gfunc == nullptr) return;
  cbx_1->set_checked(pb::ProfileString(gfunc->initfile, "start", "xovreg", "0") == "1");
}

// The entry starts the program's own executable in the folder whose settings
// it uses (both named in code page 936, as the registry takes texts). The flag
// follows only a registry change that took place, so the box never shows a
// state the registry does not have; a flag that cannot be saved is logged
// with the reason.
void w_main::cbx_1_clicked() {
  if (gfunc == nullptr) return;
  const bool on = cbx_1->Checked();
  const int32_t result = on ? pb::RegistrySet(run_key, "xovreg", pb::RegistryValueType::RegString,
                                              running_program_path(), pb::file_name_to_cp936(gfunc->gs_apppath))
                            : pb::RegistryDelete(run_key, "xovreg");
  if (result != 1) {
    cbx_1->set_checked(!on);
    return;
  }
  if (pb::SetProfileString(gfunc->initfile, "start", "xovreg", on ? "1" : "0") == 1) return;
  const pb::file_problem problem = pb::describe_file_problem(gfunc->initfile, errno);
  win32::log_line_once("autostart flag not saved in " + problem.text());
}
