#pragma once
// One call of a display driver on a COM1 to COM6 port, opened for overlapped
// writes: port check, open, the driver's writes, close.
//
//   on_com1_to_6_display(gs_custdisp, [&](display_port::direct_write& out) {
//     out.write(frame);
//   });
#include <optional>
#include <string>

#include "pos/display/display_port.h"

namespace display_port {

// Nothing is opened when the port is not in the list; `writes` does not run
// when the open fails. The port is closed after `writes`.
template <typename Writes>
void on_com1_to_6_display(const std::optional<std::string>& custdisp, Writes&& writes) {
  const auto port = com1_to_6(custdisp);
  if (!port) return;
  direct_write out(*port, kFileFlagOverlapped);
  if (!out.is_open()) return;
  writes(out);
}

}  // namespace display_port
