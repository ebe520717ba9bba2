// LED and VFD price displays with lamps: the five frames of the VFD8C
// displays and the text-then-lamp frames of the LED displays, each call one
// open of the display port with whole-frame writes.
#include <algorithm>
#include <array>

#include "platform/pb/pbstring.h"
#include "pos/display/control_bytes.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

using namespace control_bytes;

constexpr int32_t kFramePause = 100;
constexpr int16_t kCommandMode = 5;
constexpr int16_t kHighestLamp = 4;

using display_text::decimal_digits;

// The lamp group of frame 4: phases 3 and 4 share group 3, phase 2 is group 1.
std::string lamp_group(int16_t ai_phase) {
  if (ai_phase == 3 || ai_phase == 4) return "3";
  if (ai_phase == 2) return "1";
  return decimal_digits(ai_phase);
}

std::array<std::string, 5> vfd8c_frames(const std::string& as_str, int16_t ai_phase, int16_t ai_currency) {
  return {std::string(1, kCAN), display_text::upper_line(as_str),
          std::string{kESC, 's'} + decimal_digits(ai_phase),
          std::string{kUS, '_'} + lamp_group(ai_phase) + "0",
          std::string{kUS, 's'} + decimal_digits(ai_currency)};
}

// The five frames on an opened port, each after `pause` ms (none when 0).
void write_vfd8c(n_func& func, const std::optional<std::string>& port, int32_t pause, const std::string& as_str,
                 int16_t ai_phase, int16_t ai_currency) {
  if (!port) return;
  display_port::direct_write out(port, display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  for (const std::string& frame : vfd8c_frames(as_str, ai_phase, ai_currency)) {
    if (pause > 0) func.of_delay(pause);
    out.write(frame);
  }
}

std::string lamp_digit(int16_t code) { return std::string(1, static_cast<char>('0' + code)); }

std::string esc_s_digit(int16_t code) { return std::string{kESC, 's'} + lamp_digit(code); }
std::string esc_s_decimal(int16_t code) { return std::string{kESC, 's'} + decimal_digits(code); }

// The LED displays that clamp their lamp code to 0..5: the upper line and
// the lamp piece of the code, or at 5 the text alone, unframed.
void write_led_clamped(const std::string& custdisp, const std::optional<std::string>& as_outstring, int16_t ai_flag,
                       std::string (*lamp_piece)(int16_t)) {
  const auto port = display_port::com1_to_6(custdisp);
  if (!port || !as_outstring) return;
  ai_flag = std::clamp<int16_t>(ai_flag, 0, kCommandMode);
  const bool command_mode = ai_flag == kCommandMode;
  display_port::direct_write out(port, display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(command_mode ? *as_outstring : display_text::upper_line(*as_outstring));
  if (!command_mode) out.write(lamp_piece(ai_flag));
}

}  // namespace

void n_func::of_displayer_diyvfd8c(const std::optional<std::string>& as_str, int16_t ai_phase, int16_t ai_currency) {
  if (!as_str) return;
  write_vfd8c(*this, display_port::com1_to_6_trimmed(gs_custdisp), kFramePause, *as_str, ai_phase, ai_currency);
}

void n_func::pos_f_custdisp_diyvfd8c(const std::optional<std::string>& as_str, int16_t ai_phase,
                                     int16_t ai_currency) {
  if (!as_str) return;
  write_vfd8c(*this, display_port::com1_to_6(gs_custdisp), 0, *as_str, ai_phase, ai_currency);
}

void n_func::pos_f_displayer_cxd8(const std::optional<std::string>& as_outstring, int16_t ai_opttype) {
  const auto port = display_port::com1_to_6(gs_custdisp);
  if (!port || !as_outstring) return;
  const std::string text = pb::Trim(*as_outstring);
  const bool command_mode = ai_opttype > kHighestLamp;
  if (!command_mode && !pb::IsNumber(text)) return;
  const bool with_lamp = !command_mode && ai_opttype >= 0;

  display_port::direct_write out(port, display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  if (!out.write(command_mode ? text : display_text::upper_line(text))) return;
  if (!with_lamp) return;
  of_delay(kFramePause);
  out.write(esc_s_digit(ai_opttype));
}

void n_func::pos_f_displayer_gy1008l(const std::optional<std::string>& as_outstring, int16_t ai_flag) {
  write_led_clamped(gs_custdisp, as_outstring, ai_flag, esc_s_digit);
}

void n_func::pos_f_displayer_led8n(const std::optional<std::string>& as_outstring, int16_t ai_flag) {
  write_led_clamped(gs_custdisp, as_outstring, ai_flag, esc_s_decimal);
}

void n_func::pos_f_displayer_zq8dl(const std::optional<std::string>& as_outstring, int16_t ai_flag) {
  write_led_clamped(gs_custdisp, as_outstring, ai_flag, lamp_digit);
}
