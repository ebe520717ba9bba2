// DSP-811 numeric display: one ESC "Q" "A" frame, the amount right-aligned
// behind ";" fill.
#include "platform/pb/pbstring.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

constexpr char kFill = ';';
constexpr std::size_t kPlacesWithPoint = 12;
constexpr std::size_t kPlacesWithoutPoint = 11;

// The point takes no place of its own on the display.
std::string filled_amount(const std::string& ls_outputstr) {
  const bool has_point = ls_outputstr.find('.') != std::string::npos;
  const std::size_t places = has_point ? kPlacesWithPoint : kPlacesWithoutPoint;
  return std::string(places - ls_outputstr.size(), kFill) + display_text::amount_bytes(ls_outputstr);
}

}  // namespace

void n_func::pos_f_glky_custdisp(const std::optional<std::string>& outputstr) {
  const auto ls_port = display_port::com1_to_6(gs_custdisp);
  if (!ls_port) return;
  if (outputstr && !display_text::passes_length_rule(*outputstr)) return;
  // A null text: the command and CR alone.
  const std::string ls_number = display_text::upper_line(outputstr ? filled_amount(pb::Trim(*outputstr)) : "");
  display_port::direct_write out(ls_port, display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(ls_number);
}
