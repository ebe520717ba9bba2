// The main window's autostart box: the Run value of the registry and the
// flag in section "start" of the settings file.
#include <cerrno>
#include <optional>
#include <string>

#include "decl/globals.h"
#include "platform/pb/codec.h"
#include "platform/pb/file_problem.h"
#include "platform/pb/messagebox.h"
#include "platform/pb/profile.h"
#include "platform/pb/registry.h"
#include "platform/win32/layer_log.h"
#include "pos/n_func.h"
#include "tray/ui/app_icon.h"
#include "tray/ui/w_main.h"

namespace {

const std::string run_key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Why the entry is not made: what could not be named (the program's file or
// its folder, as the file system names it) and the end of the sentence.
struct no_entry {
  std::string what;
  std::string name;
  std::string because;
};

no_entry unnamed(const std::string& what, const std::string& name) {
  return {"the name of " + what, name, pb::why_no_cp936_path(name)};
}

// The log names the file as the file system does; the box, in code page 936,
// shows each character the program's texts lack as "?".
void say_why_there_is_no_entry(const no_entry& why) {
  win32::log_line_once("autostart entry not made: " + why.what + " " + why.name + why.because);
  pb::MessageBox("提示", "未能设置自动启动:" + why.what + " " + pb::file_name_to_cp936(why.name) + why.because,
                 pb::Exclamation, pb::OK);
}

// The entry names the program and its folder in code page 936, as the
// registry takes texts. It is made only where the UTF-8 form of those texts,
// which the entry holds, is the very name of the program and of its folder: a
// text with "?" for a character it lacks could start another program, or
// this one in another till's folder.
int32_t add_entry(std::optional<no_entry>& refused) {
  const std::string file = running_program_file();
  if (file.empty()) {
    refused = no_entry{"the link to the program's own file", "/proc/self/exe", " cannot be read"};
    return -1;
  }
  const std::optional<std::string> program = pb::file_name_as_cp936_path(file);
  if (!program) {
    refused = unnamed("the program's file", file);
    return -1;
  }
  const std::optional<std::string> folder = pb::file_name_as_cp936_path(gfunc->gs_apppath);
  if (!folder) {
    refused = unnamed("folder", gfunc->gs_apppath);
    return -1;
  }
  return pb::RegistrySet(run_key, "xovreg", pb::RegistryValueType::RegString, *program, *folder);
}

}  // namespace

void w_main::cbx_1_constructor() {
  if (gfunc == nullptr) return;
  cbx_1->set_checked(pb::ProfileString(gfunc->initfile, "start", "xovreg", "0") == "1");
}

// The entry starts the program's own executable in the folder whose settings
// it uses. The flag follows only a registry change that took place, so the
// box never shows a state the registry does not have (also not while a
// refusal is explained); a flag that cannot be saved is logged with the
// reason.
void w_main::cbx_1_clicked() {
  if (gfunc == nullptr) return;
  const bool on = cbx_1->Checked();
  std::optional<no_entry> refused;
  const int32_t result = on ? add_entry(refused) : pb::RegistryDelete(run_key, "xovreg");
  if (result != 1) {
    cbx_1->set_checked(!on);
    if (refused) say_why_there_is_no_entry(*refused);
    return;
  }
  if (pb::SetProfileString(gfunc->initfile, "start", "xovreg", on ? "1" : "0") == 1) return;
  const pb::file_problem problem = pb::describe_file_problem(gfunc->initfile, errno);
  win32::log_line_once("autostart flag not saved in " + problem.text());
}
