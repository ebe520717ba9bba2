// Two-line VFD displays taking ESC "Q" line frames: DIY-POS PD-VFD220 and
// WD-202 / PD-VFD220E. Overlapped open, whole-frame writes.
#include "pos/display/control_bytes.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

using namespace control_bytes;

constexpr int32_t kWd202PauseMs = 100;

using display_text::lower_line;
using display_text::upper_line;

bool is_empty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

void n_func::pos_f_custdisp_init_diyvfd220() {
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(std::string{kSTX, 'B', '0'});
  out.write(std::string{kSTX, 'C', '1'});
  out.write(std::string(1, kFF));
}

void n_func::pos_f_custdisp_diyvfd220(const std::optional<std::string>& as_str,
                                      const std::optional<std::string>& as_price) {
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(std::string(1, kFF));
  // The price goes to the upper line as well.
  if (as_str) out.write(upper_line(*as_str));
  if (as_price) out.write(upper_line(*as_price));
}

void n_func::pos_f_displayer_wd202(const std::optional<std::string>& as_outstr1,
                                   const std::optional<std::string>& as_outstr2) {
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  const bool two_lines = !is_empty(as_outstr2);
  if (!is_empty(as_outstr1)) out.write(two_lines ? upper_line(*as_outstr1) : *as_outstr1);
  of_delay(kWd202PauseMs);
  // Closed before the second line opens the port again: the open shares with no one.
  out.close();
  if (two_lines) pos_f_displayer_wd202(lower_line(*as_outstr2), std::string());
}
