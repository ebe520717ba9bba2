/*
 * Builds expected port-event lists from small pieces and runs driver rows against the recorder.
 * Each row sets gs_custdisp, clears the recording and makes its call. The full event list is then
 * compared with the one its expected function builds from the handle of the first open.
 */
#include "tests/pos/display/driver_rows.h"

#include <gtest/gtest.h>

#include "pos/display/display_port.h"

namespace display_test {

events on_port(const std::string& port, win32::HANDLE h, const events& between) {
  events out{win32::open_event(port, h, display_port::kFileFlagOverlapped)};
  out.insert(out.end(), between.begin(), between.end());
  out.push_back(win32::close_event(h));
  return out;
}

events bytewise(win32::HANDLE h, const std::string& bytes, uint32_t ms) {
  events out;
  for (char byte : bytes) {
    out.push_back(win32::write_event(h, std::string(1, byte)));
    // Every byte, the last one included, is followed by a pause, so "AB" gives write A, pause,
    // write B, pause.
    out.push_back(win32::pause_event(ms));
  }
  return out;
}

events pieces(win32::HANDLE h, const std::vector<std::string>& each) {
  events out;
  for (const auto& piece : each) out.push_back(win32::write_event(h, piece));
  return out;
}

events joined(std::initializer_list<events> parts) {
  events out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

events nothing(win32::HANDLE) { return {}; }

void run_rows(n_func& func, win32::port_recorder& recorder, const std::vector<driver_row>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    func.gs_custdisp = row.port;
    recorder.clear();
    row.call(func);
    const auto opens = recorder.events_of(win32::port_event::kind::open);
    // A row with no open gets 0, and a failed open passes -1 on to the expected builder.
    const win32::HANDLE h = opens.empty() ? 0 : opens.front().handle;
    EXPECT_EQ(recorder.events(), row.expected(h));
  }
}

}  // namespace display_test
