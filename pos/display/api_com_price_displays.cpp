// Price displays behind api_com.dll: one upper line per call, or the lamp
// commands of the VFD8C and Sunkey displays.
#include "platform/pb/pbstring.h"
#include "pos/display/api_com_send.h"
#include "pos/display/control_bytes.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

using namespace control_bytes;

// The count these displays declare for every frame, whatever its length.
constexpr int32_t kDeclaredCount = 11;
constexpr int16_t kLampsSwitchedOff = 5;

using api_com_display::send;
using display_text::upper_line;

std::string lamp_command(std::string_view lamp_bytes) { return std::string{kESC, 's'} + std::string(lamp_bytes); }

// ESC "s", then the lamp byte and the state byte; a byte 0 cannot travel in
// a text and is left out.
std::string lamp_in_state(int16_t ai_mode, int16_t ai_status) {
  std::string bytes;
  for (const char byte : {display_text::lamp_byte(ai_mode), display_text::lamp_byte(ai_status)}) {
    if (byte != 0) bytes.push_back(byte);
  }
  return lamp_command(bytes);
}

}  // namespace

void n_func::pos_f_custdisp_pd(const std::optional<std::string>& as_info) {
  if (!display_port::com1_to_8(gs_custdisp) || !as_info) return;
  if (!display_text::passes_length_rule(*as_info)) return;
  api_com_display::send_or_report(apptitle, upper_line(*as_info), kDeclaredCount);
}

void n_func::pos_f_sunkey_custdisp(const std::optional<std::string>& outputstr) {
  if (!display_port::com1_to_6(gs_custdisp) || !outputstr) return;
  if (!display_text::passes_length_rule(*outputstr)) return;
  send(upper_line(*outputstr), kDeclaredCount);
}

void n_func::pos_f_displayer_314led(const std::optional<std::string>& outputstr) {
  if (!display_port::com1_to_6(gs_custdisp) || !outputstr) return;
  const std::string frame = upper_line(pb::Trim(*outputstr));
  api_com_display::send_or_report(apptitle, frame, static_cast<int32_t>(frame.size()));
}

void n_func::pos_f_custdisp_vfd8c(const std::optional<std::string>& as_str) {
  if (!as_str) return;
  send(upper_line(*as_str));
}

void n_func::pos_f_vfd8c_chinese(int16_t ai_mode) {
  send(lamp_command("0"));
  send(lamp_command(display_text::decimal_digits(ai_mode)));
}

void n_func::pos_f_sunkey_chinese(int16_t ai_mode, int16_t ai_status) {
  if (!display_port::com1_to_6(gs_custdisp)) return;
  const std::string lamp_prefix{kESC, kFF};
  for (int16_t lamp = 1; lamp <= kLampsSwitchedOff; ++lamp) {
    send(lamp_prefix, kDeclaredCount);
    send(lamp_in_state(lamp, 0), kDeclaredCount);
  }
  send(lamp_prefix, kDeclaredCount);
  send(lamp_in_state(ai_mode, ai_status), kDeclaredCount);
}
