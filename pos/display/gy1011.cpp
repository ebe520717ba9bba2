// GY1011 customer display through portset.dll, which keeps its port open.
#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/messagebox.h"
#include "platform/pb/pbstring.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

constexpr int32_t kTextBytes = 9;
constexpr int16_t kNoPortOpen = 0;
constexpr int16_t kOpened = 1;

// "COM3" gives 3.
int16_t port_number(const std::string& ls_port) { return static_cast<int16_t>(ls_port[3] - '0'); }

// The library's port is open, or opened now.
bool portset_ready(int16_t li_comid) {
  if (gefunc->com_clear() != kNoPortOpen) return true;
  return gefunc->com_open(li_comid) == kOpened;
}

}  // namespace

void n_func::pos_f_custdisp_gy1011(const std::optional<std::string>& outputstr) {
  const auto ls_port = display_port::com1_to_6(gs_custdisp);
  if (!ls_port) return;
  if (!portset_ready(port_number(*ls_port))) {
    pb::MessageBox(apptitle, "客显GY1011初始化失败！");
    return;
  }
  if (!outputstr) return;
  gefunc->com_sends(display_text::right_aligned(pb::Trim(*outputstr), kTextBytes));
}
