// A whole-frame driver and an api_com driver on a pseudo-terminal mapped as
// COM1: the bytes read back are exactly the frames.
#include <gtest/gtest.h>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"
#include "tests/support/pty.h"

namespace {

// COM1 is mapped to the pty's slave, so any bytes sent there, whether by a direct write or through
// the library, can be read back from the pty.
class price_displays_pty : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::port_map::set("COM1", pty.slave_path());
    // The lower-case name checks that the drivers accept it against the mapping made for "COM1".
    func.gs_custdisp = "com1";
    // The drivers reach the two objects through these globals. TearDown resets them to null after
    // closing the library's port.
    gfunc = &func;
    gefunc = &ext;
  }
  void TearDown() override {
    ext.com_init(0, 0);
    gfunc = nullptr;
    gefunc = nullptr;
    win32::port_map::clear();
  }
  test_pty pty;
  n_func func;
  nvo_external_func ext;
};

}  // namespace

TEST_F(price_displays_pty, cxd8_text_and_lamp_arrive_in_order) {
  // The blanks around the amount are dropped from the frame. The lamp command arrives after the
  // text, in the same read.
  func.pos_f_displayer_cxd8(" 12.50 ", 2);
  EXPECT_EQ(pty.read_available(), "\x1bQA12.50\r\x1bs2");
  func.pos_f_displayer_cxd8("ABC", 1);
  // Non-numeric text with lamp code 1 must put no bytes on the line.
  EXPECT_EQ(pty.read_available(20), "");
}

TEST_F(price_displays_pty, pd_frame_goes_out_through_api_com) {
  // The library must open COM1 before the PD call, since that call sends through the library's
  // port.
  ASSERT_TRUE(ext.com_init(1, 9600));
  func.pos_f_custdisp_pd("1234567.89");
  func.pos_f_sunkey_chinese(2, 1);
  std::string lamps;
  // Lamps 1 to 5 are each cleared and then set before the final lamp 2, state 1 command.
  for (char lamp = 1; lamp <= 5; ++lamp) lamps += std::string("\x1b\x0c\x1bs") + lamp;
  EXPECT_EQ(pty.read_available(), "\x1bQA1234567.89\r" + lamps + "\x1b\x0c\x1bs\x02\x01");
}
