/*
 * Drives the IBM customer displays: of_displayer_ibmpos writes one or two 20-byte rows, with
 * control bytes and pauses between the pieces, and pos_f_custdisp_ibm4610 sends 20 backspaces and
 * then one right-aligned row.
 */
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

constexpr char kBackspace[] = "\x08";
constexpr char kCr[] = "\x0D";
constexpr char kDc1[] = "\x11";
constexpr char kDleDc4[] = "\x10\x14";
constexpr int32_t kRowWidth = 20;
constexpr int32_t kPause = 50;
constexpr int kBackspaces = 20;

}  // namespace

void n_func::of_displayer_ibmpos(const std::optional<std::string>& as_row1, const std::optional<std::string>& as_row2) {
  if (!as_row1 || !as_row2) return;
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  // An empty second row sends row one alone, unpadded and with no control bytes.
  if (as_row2->empty()) {
    out.write(*as_row1);
    of_delay(kPause);
    return;
  }
  out.write(kDc1);
  of_delay(kPause);
  out.write(kCr);
  // An empty first row sends just CR in place of 20 padded bytes.
  out.write(as_row1->empty() ? std::string(kCr) : display_text::left_aligned(*as_row1, kRowWidth));
  of_delay(kPause);
  out.write(kDleDc4);
  of_delay(kPause);
  out.write(display_text::left_aligned(*as_row2, kRowWidth));
  of_delay(kPause);
  out.write(kCr);
}

void n_func::pos_f_custdisp_ibm4610(const std::optional<std::string>& outputstr) {
  for (int i = 1; i <= kBackspaces; ++i) of_custdisp_str(std::string(kBackspace));
  // A null text still follows the 20 backspaces and is passed on as null.
  if (!outputstr) return of_custdisp_str(std::nullopt);
  of_custdisp_str(kDleDc4 + display_text::right_aligned(*outputstr, kRowWidth));
}
