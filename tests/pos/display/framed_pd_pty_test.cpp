// The framed PD set-up and the PD-100C driver on a real pseudo-terminal
// standing in for COM1: the port takes no sharing, so the driver's bytes
// arrive only if the set-up let go of the port.
#include <gtest/gtest.h>

#include <string>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"
#include "tests/support/pty.h"

namespace {

TEST(FramedPdOnPty, SetUpThenItemLineArriveByteExact) {
  test_pty pty;
  win32::port_map::set("COM1", pty.slave_path());
  n_func func;
  nvo_external_func ext;
  gfunc = &func;
  gefunc = &ext;
  func.gs_custdisp = "com1";
  func.gs_custdisp_type = "亚仿PD-100C";

  func.pos_f_custdisp_init_pd();
  func.pos_f_custdisp_pd100c(std::string(" 苹果 "), std::string(" 3.50 "));
  const std::string arrived = pty.read_available();

  gfunc = nullptr;
  gefunc = nullptr;
  win32::port_map::clear();

  const std::string set_up = std::string("\x04\x01" "B1\x17") + "\x04\x01" "C1C\x17";
  const std::string item = std::string("\x04\x01" "C1C\x17") + "\x04\x02" + "苹果 3.50" + "\x17";
  EXPECT_EQ(arrived, set_up + item);
  EXPECT_EQ(func.gl_cust_handle, 0);
}

}  // namespace
