// LANPOS IC-851 and IC-851A price displays through api_com.dll: lamps 1 to 5
// and one right-aligned line of 11 bytes.
#include "platform/pb/pbstring.h"
#include "pos/display/api_com_send.h"
#include "pos/display/control_bytes.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

using namespace control_bytes;

constexpr char kLampOn = 0x01;
constexpr int16_t kLampsAddressed = 5;
constexpr int32_t kLineBytes = 11;

using api_com_display::send;

// The state byte 0x00 cannot travel inside a text: it is the terminator of
// an empty text sent with length 1.
void send_lamp_off_state() { send(std::string(), 1); }

std::string lamp_prefix() { return {kESC, kFF}; }

// Lamps 1 to 5 off, then `light` on (its byte clamped into 0..255).
void light_only(int16_t light) {
  for (int16_t n = 1; n <= kLampsAddressed; ++n) {
    send(lamp_prefix());
    send({kESC, 's', static_cast<char>(n)});
    send_lamp_off_state();
  }
  send(lamp_prefix());
  send({kESC, 's', display_text::lamp_byte(light), kLampOn});
}

}  // namespace

void n_func::of_displayer_ic851(const std::optional<std::string>& as_output, std::optional<int16_t> ai_light) {
  if (!display_port::com1_to_6(gs_custdisp)) return;
  if (ai_light && *ai_light > 0) light_only(*ai_light);
  if (!as_output) return;
  send(display_text::upper_line(display_text::right_aligned(pb::Trim(*as_output), kLineBytes)));
}
