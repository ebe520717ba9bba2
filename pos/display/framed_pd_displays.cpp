// The framed PD displays (models "亚仿PD-5111", "亚仿PD-5220", "亚仿PD-100C"):
// command frames EOT SOH command ETB and text frames EOT STX text ETB.
//
// Kept-open port: pos_f_custdisp_init_pd no longer keeps the port open. It
// writes its two command frames through one open of its own and closes it
// before it returns; gl_cust_handle is then 0 (-1 after a failed open), so
// nothing holds the port. The model driver that follows (the welcome, and
// every call during a sale) opens the port as usual, a settings reload opens
// and closes once more without leaking, and nothing is left to close when
// n_func ends. A held handle would lock every later open out of the port,
// which takes no sharing.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pb/pbstring.h"
#include "pos/display/control_bytes.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

using namespace control_bytes;

constexpr int32_t kPauseMs = 10;
// The item line of the PD-100C holds name, one blank and price in 19 bytes.
constexpr int32_t kPd100cLine = 19;
constexpr int32_t kInvalidHandle = -1;

std::string command_frame(std::string_view command) { return std::string{kEOT, kSOH}.append(command) + kETB; }

// A null text gives no frame.
std::optional<std::string> text_frame(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return std::string{kEOT, kSTX}.append(display_text::piece(*text)) + kETB;
}

// The second command frame of the initialisation, by model name.
std::string init_frame_of(const std::string& model) {
  if (model == "亚仿PD-5111") return command_frame("C1;");
  if (model == "亚仿PD-5220") return command_frame("C1X");
  if (model == "亚仿PD-100C") return command_frame("C1C");
  return command_frame("B1");
}

// Name cut to what is left of 19 bytes after one blank and the price; an
// empty name part when the price takes 18 bytes or more.
std::optional<std::string> pd100c_item_line(const std::optional<std::string>& as_itemname,
                                            const std::optional<std::string>& as_price) {
  if (!as_itemname || !as_price) return std::nullopt;
  const std::string price = pb::Trim(*as_price);
  const int32_t name_bytes = std::max(0, kPd100cLine - (1 + pb::Len(price)));
  return pb::Left(pb::Trim(*as_itemname), name_bytes) + " " + price;
}

// Opens the display port for one call and sends each frame byte by byte, a
// 10 ms pause after every byte; a null frame is left out.
void send_framed(n_func& func, std::initializer_list<std::optional<std::string>> frames) {
  display_port::direct_write out(display_port::com1_to_6(func.gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  for (const auto& frame : frames) {
    if (frame) out.write_each_byte(func, &n_func::pos_f_delay, kPauseMs, *frame);
  }
}

std::optional<std::string> trimmed(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return pb::Trim(*text);
}

}  // namespace

void n_func::pos_f_custdisp_init_pd() {
  const auto port = display_port::com1_to_6(gs_custdisp);
  if (!port) return;
  display_port::direct_write out(port, display_port::kFileFlagOverlapped);
  if (!out.is_open()) {
    gl_cust_handle = kInvalidHandle;
    return;
  }
  out.write(command_frame("B1"));
  pos_f_delay(kPauseMs);
  out.write(init_frame_of(gs_custdisp_type));
  pos_f_delay(kPauseMs);
  // Released here rather than kept: see the note at the top of this file.
  out.close();
  gl_cust_handle = 0;
}

void n_func::pos_f_custdisp_pd5111(const std::optional<std::string>& outputstr) {
  if (outputstr && !display_text::passes_length_rule(*outputstr)) return;
  send_framed(*this, {command_frame("C1;"), text_frame(trimmed(outputstr))});
}

void n_func::pos_f_custdisp_pd5220(const std::optional<std::string>& as_str, const std::optional<std::string>& as_price) {
  const auto price = as_price ? std::optional<std::string>("   " + pb::Trim(*as_price)) : std::nullopt;
  send_framed(*this, {command_frame("C1X"), text_frame(trimmed(as_str)), command_frame("PE"), text_frame(price)});
}

void n_func::pos_f_custdisp_pd100c(const std::optional<std::string>& as_itemname,
                                   const std::optional<std::string>& as_price) {
  send_framed(*this, {command_frame("C1C"), text_frame(pd100c_item_line(as_itemname, as_price))});
}
