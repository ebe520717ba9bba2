// Hisense HK-VC108 customer display: normal open, whole-piece writes.
#include "platform/pb/messagebox.h"
#include "pos/display/control_bytes.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

using namespace control_bytes;

// Settings 0 to 9 are accepted, and the value goes out as a binary byte: 7 is sent as 0x07, not
// "7".
constexpr int16_t kHighestSetting = 9;
constexpr int32_t kSettingPauseMs = 8;

// A three-byte setting: two command bytes and the value as a binary byte
// (0 gives 0x00); empty when the value is null or outside 0..9.
std::string setting_field(char first, char second, std::optional<int16_t> value) {
  if (!value || *value < 0 || *value > kHighestSetting) return {};
  return {first, second, static_cast<char>(*value)};
}

// ESC "Q" "A", the amount's bytes between its blanks mapped, CR.
std::string number_piece(std::string_view outputstr) {
  // Blanks are cut before the map so that a leading or trailing space does not turn into ";": "
  // 12.50 " gives ESC "Q" "A" "12.50" CR.
  return display_text::upper_line(display_text::amount_bytes(display_text::between_blanks(outputstr)));
}

}  // namespace

void n_func::of_displayer_hkvc108_init(const std::optional<std::string>& outputstr) {
  if (!outputstr) return;
  const auto ls_port = display_port::com1_to_6(gs_custdisp);
  if (!ls_port) return;
  display_port::direct_write out(ls_port, display_port::kFileAttributeNormal);
  if (!out.is_open()) {
    pb::MessageBox(apptitle, "海信客显初始化创建失败!");
    return;
  }
  // The caller's init text goes out unchanged, and a failed open and a failed write each show
  // their own message.
  if (!out.write(*outputstr)) pb::MessageBox(apptitle, "海信客显初始化失败!");
}

void n_func::pos_f_custdisp_hkvc108(const std::optional<std::string>& outputstr) {
  if (!outputstr) return;
  const auto ls_port = display_port::com1_to_6(gs_custdisp);
  if (!ls_port) return;
  // The frame is built before the port is opened, so the port stays open just for the writes.
  const std::string ls_number = number_piece(*outputstr);
  display_port::direct_write out(ls_port, display_port::kFileAttributeNormal);
  if (!out.is_open()) {
    pb::MessageBox(apptitle, "海信客显创建失败!");
    return;
  }
  // The result of the kFF write is not checked, so only a failed number write shows the message.
  out.write(std::string(1, kFF));
  if (!out.write(ls_number)) pb::MessageBox(apptitle, "海信客显显示失败!");
}

void n_func::pos_f_custdisp_hkvc108_hz(std::optional<int16_t> ai_desc, std::optional<int16_t> ai_last,
                                       std::optional<int16_t> ai_coin) {
  const auto ls_port = display_port::com1_to_6(gs_custdisp);
  if (!ls_port) return;
  const std::string ls_number_desc = setting_field(kESC, 's', ai_desc);
  const std::string ls_number_last = setting_field(kUS, 'P', ai_last);
  const std::string ls_number_coin = setting_field(kUS, 's', ai_coin);
  display_port::direct_write out(ls_port, display_port::kFileAttributeNormal);
  if (!out.is_open()) return;
  // A setting that is null or outside 0..9 is skipped here, while the pauses between the three
  // settings still run.
  if (!ls_number_desc.empty()) out.write_bytes(ls_number_desc);
  // When all three settings are empty, the call still opens the port and waits twice
  // kSettingPauseMs, 16 ms in all.
  of_delay(kSettingPauseMs);
  if (!ls_number_last.empty()) out.write_bytes(ls_number_last);
  of_delay(kSettingPauseMs);
  if (!ls_number_coin.empty()) out.write_bytes(ls_number_coin);
}
