#include "pos/display/display_port.h"
#include "pos/n_func.h"

namespace {

constexpr char kFormFeed[] = "\x0C";
// ESC "l" "H" reaches line 1; lines 2 to 4 take ESC "l" 0x01 and the number.
constexpr char kLine1[] = "\x1BlH";
constexpr char kLine2[] = "\x1Bl\x01\x02";
constexpr char kLine3[] = "\x1Bl\x01\x03";
constexpr char kLine4[] = "\x1Bl\x01\x04";

}  // namespace

// Each text follows its cursor command unchanged; a null text counts as empty.
void n_func::pos_f_glky_lk822_custdisp(const std::optional<std::string>& outputstr_1,
                                       const std::optional<std::string>& outputstr_2,
                                       const std::optional<std::string>& outputstr_3,
                                       const std::optional<std::string>& outputstr_4) {
  display_port::direct_write out(display_port::com1_to_6(gs_custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  out.write(kFormFeed);
  out.write(kLine1);
  out.write(outputstr_1.value_or(""));
  out.write(kLine2);
  out.write(outputstr_2.value_or(""));
  out.write(kLine3);
  out.write(outputstr_3.value_or(""));
  out.write(kLine4);
  out.write(outputstr_4.value_or(""));
}
