#include "platform/pb/messagebox.h"
#include "platform/pb/pbstring.h"
#include "platform/win32/run_command.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

// ESC [2J: clear the display; ESC [1;1H: cursor to row 1, column 1.
constexpr char kClear[] = "\x1B[2J";
constexpr char kHome[] = "\x1B[1;1H";
constexpr int32_t kTextWidth = 20;

// Line arguments of the port set-up.
constexpr int16_t kBaudRate = 9600;
constexpr int16_t kByteSize = 8;
constexpr int16_t kParity = 8;
constexpr int16_t kStopBits = 1;

constexpr char kProgram[] = "/BA63.PIF";
constexpr char kProgramMissing[] = "程序BA63.PIF未找到";

// Clear, home and the text right-aligned in 20 bytes, each through one call
// of the port writer; a null text is a call that writes nothing.
void show_right_aligned(n_func& func, const std::optional<std::string>& text) {
  func.of_custdisp_str(std::string(kClear));
  func.of_custdisp_str(std::string(kHome));
  if (!text) return func.of_custdisp_str(std::nullopt);
  func.of_custdisp_str(display_text::right_aligned(*text, kTextWidth));
}

}  // namespace

void n_func::pos_f_displayer_wincor_ba63(const std::optional<std::string>& as_str) {
  of_init_port(gs_custdisp, kBaudRate, kByteSize, kParity, kStopBits);
  show_right_aligned(*this, as_str);
}

void n_func::pos_f_custdisp_ba63(const std::optional<std::string>& outputstr) {
  pos_f_init_port(gs_custdisp, kBaudRate, kByteSize, kParity, kStopBits);
  show_right_aligned(*this, outputstr);
}

// The program in the application folder is the one tested and the one
// started, by its full path; the trimmed text reaches it as arguments split
// at blanks, never through a shell.
void n_func::pos_f_custdisp_wincor(const std::optional<std::string>& outputstr) {
  const std::string ls_program = gs_appdir + kProgram;
  if (gs_appdir.empty() || !win32::is_program_file(ls_program)) {
    pb::MessageBox(apptitle, kProgramMissing);
    return;
  }
  if (!outputstr) return;
  const std::string ls_outputstr = pb::Trim(*outputstr);
  win32::start_program(ls_program, win32::split_command_line(ls_outputstr));
}
