// The PD-8000A display: one line framed by US and LF CR, then the price,
// every byte in its own write with 10 ms after it.
#include <optional>
#include <string>

#include "platform/pb/pbstring.h"
#include "pos/display/control_bytes.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

using namespace control_bytes;

constexpr int32_t kLineBytes = 20;
constexpr int32_t kPauseMs = 10;

}  // namespace

void n_func::pos_f_displayer_pd8000a(const std::optional<std::string>& as_outstr,
                                     const std::optional<std::string>& as_price) {
  std::optional<std::string> ls_number;
  if (as_outstr) ls_number = kUS + pb::Left(pb::Trim(display_text::piece(*as_outstr)), kLineBytes) + kLF + kCR;
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  if (ls_number) out.write_each_byte(*this, &n_func::of_delay, kPauseMs, *ls_number);
  if (as_price) out.write_each_byte(*this, &n_func::of_delay, kPauseMs, pb::Trim(*as_price));
}
