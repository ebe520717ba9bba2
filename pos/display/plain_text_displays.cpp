// The plain text and amount displays: a 20-column line with a total or change
// caption, the 220S amount display, the ABS display and the LanPos6000
// display. Each call opens the port, writes its pieces and closes it.
#include <array>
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

constexpr int16_t kLineColumns = 20;
constexpr int16_t kAmountColumns = 16;  // the line less a 4-column caption
constexpr int16_t kRightAligned = 3;
constexpr int16_t kCentred = 2;

struct caption_row {
  std::string_view desc;
  std::string_view caption;
};

// The callers' captions for amount due and change, with either colon.
const std::array<caption_row, 4> kCaptions{{
    {"应收:", "TOT:"},
    {"应收：", "TOT:"},
    {"找零:", "CHG:"},
    {"找零：", "CHG:"},
}};

std::optional<std::string_view> caption_of(const std::optional<std::string>& as_desc) {
  if (!as_desc) return std::nullopt;
  const std::string desc = pb::Trim(*as_desc);
  for (const auto& row : kCaptions) {
    if (row.desc == desc) return row.caption;
  }
  return std::nullopt;
}

}  // namespace

void n_func::pos_f_custdisp(const std::optional<std::string>& outputstr, const std::optional<std::string>& as_desc,
                            const std::optional<std::string>& /*as_coin*/) {
  if (!outputstr) return;
  const auto caption = caption_of(as_desc);
  const std::string ls_number = caption ? std::string(*caption) + pos_f_xlen_str(*outputstr, kAmountColumns, kRightAligned)
                                        : pos_f_xlen_str(*outputstr, kLineColumns, kCentred);
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(std::string(1, kUS));
  out.write(ls_number);
}

// Only the bytes between the outer blanks are sent: a leading blank would
// show as ";" and push the last digits off the walk.
void n_func::pos_f_custdisp_220s(const std::optional<std::string>& outputstr) {
  if (!outputstr) return;
  const std::string ls_number = display_text::amount_bytes(display_text::between_blanks(*outputstr)) + kCR;
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(ls_number);
}

void n_func::pos_f_custdisp_abs(const std::optional<std::string>& outputstr) {
  if (!outputstr) return;
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(std::string{kSO, kFF});
  out.write(*outputstr);
}

// A null text sends nothing.
void n_func::pos_f_displayer_lanpos6000(const std::optional<std::string>& as_outstring) {
  if (!as_outstring) return;
  const std::string piece = pb::Trim(*as_outstring);
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(piece);
}
