// The device-library stand-ins, bound by name through gefunc, on a
// pseudo-terminal mapped as COM1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "decl/nvo_external_func.h"
#include "platform/win32/port_map.h"
#include "platform/win32/port_recorder.h"
#include "tests/support/pty.h"

namespace fs = std::filesystem;

namespace {

class vendor : public ::testing::Test {
 protected:
  void SetUp() override { win32::port_map::set("COM1", pty.slave_path()); }
  void TearDown() override { win32::port_map::clear(); }
  test_pty pty;
  nvo_external_func gefunc;
};

speed_t speed_of(const test_pty& pty) {
  const termios t = pty.settings();
  return cfgetospeed(&t);
}

}  // namespace

// Before any com_init there is no kept port, so com_send fails; com_init(1, 2400) then opens COM1,
// which the fixture maps to the pseudo-terminal, and sets it to 2400 baud.
TEST_F(vendor, api_com_sends_to_the_port_of_the_last_init) {
  EXPECT_FALSE(gefunc.com_send("A", 1)) << "no port yet";
  ASSERT_TRUE(gefunc.com_init(1, 2400));
  EXPECT_EQ(speed_of(pty), speed_t{B2400});
  EXPECT_TRUE(gefunc.com_rest());

  // The text here is eight bytes while the count is 11, and exactly the eight text bytes are
  // expected at the port, so the count does not make the send read past the text.
  EXPECT_TRUE(gefunc.com_send("\x1bQA12.5\r", 11));  // a count larger than the text
  EXPECT_EQ(pty.read_available(), "\x1bQA12.5\r");
  // An empty text with a count of 1 writes a single zero byte, while the next call, with a count
  // of 0, writes nothing at all.
  EXPECT_TRUE(gefunc.com_send("", 1));
  EXPECT_EQ(pty.read_available(), std::string(1, '\0'));
  EXPECT_TRUE(gefunc.com_send("", 0));
  EXPECT_EQ(pty.read_available(20), "");
  // The std::string carries a zero byte in the middle, yet only "ab" reaches the port.
  EXPECT_TRUE(gefunc.com_send(std::string("ab\0cd", 5), 5)) << "the text ends at its zero byte";
  EXPECT_EQ(pty.read_available(), "ab");

  // The kept port is held exclusively; a new init releases it first.
  std::string com1 = "COM1";
  // The arguments are the Win32 GENERIC_WRITE, no sharing, OPEN_EXISTING and FILE_ATTRIBUTE_NORMAL
  // values, and -1 is the failed-open handle.
  EXPECT_EQ(gefunc.createfilea(com1, 0x40000000, 0, 0, 3, 0x80, 0), -1);
  ASSERT_TRUE(gefunc.com_init(1, 9600));
  EXPECT_EQ(speed_of(pty), speed_t{B9600});
  EXPECT_FALSE(gefunc.com_init(9, 9600)) << "no device behind COM9";
  EXPECT_FALSE(gefunc.com_send("A", 1)) << "the failed init closed the earlier port";
}

// com_clear and com_open report 0 or 1 rather than a bool: 0 while no port is open and for the
// unmapped COM9, and 1 once COM1 is open.
TEST_F(vendor, portset_clears_opens_and_sends) {
  EXPECT_EQ(gefunc.com_clear(), 0);
  EXPECT_EQ(gefunc.com_open(9), 0);
  ASSERT_EQ(gefunc.com_open(1), 1);
  EXPECT_EQ(gefunc.com_clear(), 1);
  // com_sends writes the text unchanged, leading blanks included.
  gefunc.com_sends("     12.5");
  EXPECT_EQ(pty.read_available(), "     12.5");
}

// The drawer is looked up under the name MBDRAWER4, and initmbdrawer(4) has to run before
// openmbdrawer(4) writes its five bytes to the device.
TEST_F(vendor, mainboard_drawer_kicks_the_configured_device_only) {
  win32::port_map::set("MBDRAWER4", pty.slave_path());
  gefunc.initmbdrawer(4);
  gefunc.openmbdrawer(4);
  // The literal is split after "\x1b" so that 'p' is not read as part of the hex escape, and the
  // length 5 keeps the embedded zero byte in the string.
  EXPECT_EQ(pty.read_available(), std::string("\x1b" "p\x00\x80\x80", 5));
  // Drawers 3 and 0 were never set up, so neither call writes anything to the pseudo-terminal.
  gefunc.openmbdrawer(3);
  gefunc.openmbdrawer(0);
  EXPECT_EQ(pty.read_available(20), "");
}

TEST_F(vendor, runwait_sets_the_line_and_refuses_injected_commands) {
  EXPECT_EQ(gefunc.runwait("mode.com COM1 2400,n,8,1", 0), 0);
  EXPECT_EQ(speed_of(pty), speed_t{B2400});
  // The marker name carries the process id so that concurrent test runs use different files.
  const fs::path marker = fs::temp_directory_path() / ("xov_runwait_" + std::to_string(getpid()));
  EXPECT_EQ(gefunc.runwait("mode.com COM1&touch " + marker.string() + " 9600,n,8,1", 0), 0xFFFF);
  EXPECT_EQ(gefunc.runwait("mode.com COM1 9600,n,8,1|touch " + marker.string(), 0), 0xFFFF);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(speed_of(pty), speed_t{B2400});
}

TEST_F(vendor, library_calls_are_recorded_before_their_port_output_and_can_be_refused) {
  using win32::call_event;
  test_pty portset_pty;
  test_pty mode_pty;
  win32::port_map::set("COM2", portset_pty.slave_path());
  win32::port_map::set("COM3", mode_pty.slave_path());
  std::vector<win32::port_event> calls;
  {
    // The recorder in observe mode records every library call, and fail_calls makes each com_send
    // call fail before it reaches the library.
    win32::port_recorder rec(win32::port_recorder::mode::observe);
    rec.fail_calls("com_send");
    ASSERT_TRUE(gefunc.com_init(1, 2400));
    EXPECT_FALSE(gefunc.com_send("AB", 2)) << "refused before the library";
    EXPECT_EQ(pty.read_available(20), "");
    EXPECT_EQ(gefunc.com_open(2), 1);
    EXPECT_EQ(gefunc.com_clear(), 1);
    EXPECT_EQ(gefunc.com_sends("12.5"), 1);
    EXPECT_EQ(portset_pty.read_available(), "12.5");
    EXPECT_EQ(gefunc.runwait("mode.com COM3 9600,n,8,1", 0), 0);
    EXPECT_EQ(gefunc.runwait("mode.com COM3&x 9600,n,8,1", 0), 0xFFFF);
    // Event 0 is the com_init call and event 1 the port open it causes, which shows that a call is
    // recorded before its port activity.
    ASSERT_GE(rec.events().size(), 2u);
    EXPECT_EQ(rec.events()[1].what, win32::port_event::kind::open) << "the library's open follows its call";
    // The call events are copied out inside the block so that they are still available after the
    // recorder is destroyed.
    calls = rec.events_of(win32::port_event::kind::call);
  }
  // Each expected event holds the call name, its text, its integer arguments and, for a refused
  // call, false.
  const std::vector<win32::port_event> expected = {
      call_event("com_init", "", {1, 2400}),
      call_event("com_send", "AB", {2}, false),
      call_event("com_open", "", {2}),
      call_event("com_clear", "", {}),
      call_event("com_sends", "12.5", {}),
      call_event("runwait", "mode.com COM3 9600,n,8,1", {0}),
      call_event("runwait", "mode.com COM3&x 9600,n,8,1", {0}, false),
  };
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(gefunc.com_init(0, 0)) << "releases the kept port";
  EXPECT_EQ(gefunc.com_open(0), 0) << "releases the kept port";
}

TEST(pinyin, getpy_rewrites_the_buffer_without_growing_it) {
  nvo_external_func gefunc;
  struct row {
    std::string in, out;
  };
  for (const row& r : {row{"服务费", "fuwufe"}, row{"中国", "zhon"}, row{"A1b", "A1b"}, row{"", ""},
                       row{"大堂  ", "datang"}, row{"菜A", "cai"}, row{"A菜", "Aca"}}) {
    std::string text = r.in;
    gefunc.getpy(text, 3);
    EXPECT_EQ(text, r.out) << r.in;
    EXPECT_LE(text.size(), r.in.size());
  }
}

TEST(pinyin, hz2py_writes_the_initials_within_the_buffer) {
  struct row {
    std::string in;
    int16_t len;
    std::string out;
  };
  for (const row& r : {row{"服务费", 6, "FWF"}, row{"服务费", 2, "FW"}, row{"A套餐1", 6, "ATC1"},
                       row{"，。", 4, ""}, row{"酒水", 0, ""}}) {
    // The code buffer starts as len blanks and must come back holding only the initials, with
    // letters and digits kept ("A套餐1" gives "ATC1") and the punctuation row giving an empty
    // result.
    std::string code(static_cast<std::size_t>(r.len), ' ');
    EXPECT_TRUE(xovpym_hz2py(r.in, code, r.len));
    EXPECT_EQ(code, r.out) << r.in;
  }
}
