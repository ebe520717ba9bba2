#pragma once
// Table rows for display drivers on the recording seam: one driver call on a
// port and the whole event list it must give. The expected list is built from
// the handle of the call's first open (0 when nothing is opened).
//
//   {"empty price", "COM1", [](n_func& f) { f.pos_f_custdisp_pd5220("A", ""); },
//    [](HANDLE h) { return on_port("COM1", h, bytewise(h, frame, 10)); }},
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win32/port_recorder.h"
#include "pos/n_func.h"

namespace display_test {

using events = std::vector<win32::port_event>;

struct driver_row {
  std::string name;
  std::string port;  // gs_custdisp during the call
  std::function<void(n_func&)> call;
  std::function<events(win32::HANDLE)> expected;
};

// Open of `port` for overlapped writes, the events in between, the close.
events on_port(const std::string& port, win32::HANDLE h, const events& between);
// Each byte in its own write, followed by a pause of `ms`.
events bytewise(win32::HANDLE h, const std::string& bytes, uint32_t ms);
// One write per piece, no pauses.
events pieces(win32::HANDLE h, const std::vector<std::string>& each);
// Lists one after another.
events joined(std::initializer_list<events> parts);
// The expected list of a call that touches nothing.
events nothing(win32::HANDLE);

// Runs every row on a cleared recorder and compares the whole event list.
void run_rows(n_func& func, win32::port_recorder& recorder, const std::vector<driver_row>& rows);

}  // namespace display_test
