// Line definitions, line settings on a pseudo-terminal, and the mode command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "platform/win32/comm_state.h"
#include "platform/win32/file_port.h"
#include "platform/win32/port_map.h"
#include "platform/win32/run_command.h"
#include "platform/win32/termios_mapping.h"
#include "tests/support/pty.h"

namespace fs = std::filesystem;
using namespace win32;

namespace {

// What a line is set to. A pseudo-terminal keeps the speed and the stop bits
// but always reports 8 data bits without parity, so those two are checked on
// the mapping itself.
struct line_view {
  speed_t speed;
  // size holds the CSIZE bits of c_cflag (CS5 to CS8), not a count of bits.
  tcflag_t size;
  bool parity;
  bool odd;
  bool two_stop;
  bool operator==(const line_view&) const = default;
};

line_view view(const termios& t) {
  return {cfgetospeed(&t), t.c_cflag & CSIZE, (t.c_cflag & PARENB) != 0, (t.c_cflag & PARODD) != 0,
          (t.c_cflag & CSTOPB) != 0};
}

// pty_view compares only the speed and the stop bits, the two values the pseudo-terminal keeps.
std::pair<speed_t, bool> pty_view(const termios& t) { return {cfgetospeed(&t), (t.c_cflag & CSTOPB) != 0}; }

// mapped builds a DCB from the definition and maps it onto a termios preloaded with settings that
// must disappear, so each check shows that dcb_to_termios replaces the flags rather than adding to
// them.
line_view mapped(const char* definition) {
  DCB dcb{};
  BuildCommDCBA(definition, &dcb);
  termios t{};
  t.c_cflag = CS8 | PARENB | CSTOPB | CRTSCTS;  // everything must be replaced
  t.c_oflag = OPOST | ONLCR;
  dcb_to_termios(dcb, t);
  EXPECT_EQ(t.c_oflag & OPOST, 0u) << definition;
  EXPECT_NE(t.c_cflag & CLOCAL, 0u) << definition;
  EXPECT_EQ(t.c_cflag & CRTSCTS, 0u) << definition;
  return view(t);
}

// The fixture sets COM1 to 4800 baud with two stop bits, so that a refused change can be seen to
// have left the line as it was.
class line : public ::testing::Test {
 protected:
  void SetUp() override {
    port_map::set("COM1", pty.slave_path());
    termios t = pty.settings();
    cfsetospeed(&t, B4800);
    cfsetispeed(&t, B4800);
    t.c_cflag |= CSTOPB;  // 4800 baud, two stop bits
    pty.set_settings(t);
  }
  void TearDown() override { port_map::clear(); }
  test_pty pty;
};

}  // namespace

TEST(line_definitions, accepted_and_refused) {
  struct row {
    const char* text;
    bool ok;
    uint32_t baud;
    uint8_t size, parity, stop;
  };
  // Accepted forms include "96" for 9600, a leading "COM3:", the baud=/parity=/data=/stop= form
  // and an extra trailing field; empty text, missing fields, an unknown parity letter, 9 data
  // bits, 3 stop bits, appended shell text, zero baud and an unknown key are all refused.
  const row rows[] = {
      {"9600,o,8,1", true, 9600, 8, ODDPARITY, ONESTOPBIT},
      {"2400,N,8,1", true, 2400, 8, NOPARITY, ONESTOPBIT},
      {"96,e,7,2", true, 9600, 7, EVENPARITY, TWOSTOPBITS},
      {"COM3: 19200,m,5,1.5", true, 19200, 5, MARKPARITY, ONE5STOPBITS},
      {"baud=1200 parity=s data=6 stop=2", true, 1200, 6, SPACEPARITY, TWOSTOPBITS},
      {"9600,n,8,1,x", true, 9600, 8, NOPARITY, ONESTOPBIT},
      {"", false, 0, 0, 0, 0},
      {"9600", false, 0, 0, 0, 0},
      {"9600,q,8,1", false, 0, 0, 0, 0},
      {"9600,n,9,1", false, 0, 0, 0, 0},
      {"9600,n,8,3", false, 0, 0, 0, 0},
      {"9600,n,8,1;touch x", false, 0, 0, 0, 0},
      {"0,n,8,1", false, 0, 0, 0, 0},
      {"baud=9600 rm=1", false, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    DCB dcb{};
    EXPECT_EQ(BuildCommDCBA(r.text, &dcb), r.ok) << r.text;
    if (!r.ok) continue;
    // DCBlength is filled with 28, the size of the Win32 DCB.
    EXPECT_EQ(dcb.DCBlength, 28u);
    EXPECT_EQ(dcb.BaudRate, r.baud) << r.text;
    EXPECT_EQ(dcb.ByteSize, r.size) << r.text;
    EXPECT_EQ(dcb.Parity, r.parity) << r.text;
    EXPECT_EQ(dcb.StopBits, r.stop) << r.text;
    // The fParity flag is set exactly when the parity is not NOPARITY.
    EXPECT_EQ((dcb.Flags & dcb_flag::fParity) != 0, r.parity != NOPARITY) << r.text;
  }
}

TEST(line_mapping, definitions_become_termios_and_back) {
  EXPECT_EQ(mapped("9600,o,8,1"), (line_view{B9600, CS8, true, true, false}));
  EXPECT_EQ(mapped("2400,n,8,1"), (line_view{B2400, CS8, false, false, false}));
  EXPECT_EQ(mapped("4800,e,7,2"), (line_view{B4800, CS7, true, false, true}));
  // Mark parity sets both PARENB and PARODD, and 1.5 stop bits sets CSTOPB; for example,
  // "1200,m,5,1.5" gives CS5 with parity, odd and two_stop all on.
  EXPECT_EQ(mapped("1200,m,5,1.5"), (line_view{B1200, CS5, true, true, true}));
  // Mapping to termios and back must return the same baud, size, parity and stop values, mark and
  // space parity and 1.5 stop bits included.
  for (const char* def : {"9600,o,8,1", "4800,e,7,2", "1200,m,5,1.5", "300,s,6,1", "115200,n,8,2"}) {
    DCB in{};
    BuildCommDCBA(def, &in);
    termios t{};
    dcb_to_termios(in, t);
    DCB out{};
    termios_to_dcb(t, &out);
    EXPECT_EQ(out.BaudRate, in.BaudRate) << def;
    EXPECT_EQ(out.ByteSize, in.ByteSize) << def;
    EXPECT_EQ(out.Parity, in.Parity) << def;
    EXPECT_EQ(out.StopBits, in.StopBits) << def;
  }
  DCB hw{};
  // The trailing "p" field asks for hardware flow control, and only then is CRTSCTS set.
  BuildCommDCBA("9600,n,8,1,p", &hw);
  termios t{};
  dcb_to_termios(hw, t);
  EXPECT_NE(t.c_cflag & CRTSCTS, 0u) << "hardware flow control only when asked for";
}

TEST_F(line, set_state_reaches_the_device_and_reads_back) {
  DCB dcb{};
  ASSERT_TRUE(BuildCommDCBA("9600,o,8,1", &dcb));
  const HANDLE h = CreateFileA("COM1", GENERIC_WRITE, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  ASSERT_TRUE(SetCommState(h, &dcb));
  const termios t = pty.settings();
  // The pseudo-terminal now reports 9600 baud with one stop bit, replacing the fixture's 4800 baud
  // with two stop bits.
  EXPECT_EQ(pty_view(t), std::make_pair(speed_t{B9600}, false));
  EXPECT_NE(t.c_cflag & CLOCAL, 0u);

  DCB read_back{};
  ASSERT_TRUE(GetCommState(h, &read_back));
  EXPECT_EQ(read_back.BaudRate, 9600u);
  EXPECT_EQ(read_back.ByteSize, 8);
  EXPECT_EQ(read_back.StopBits, ONESTOPBIT);
  CloseHandle(h);
}

TEST_F(line, values_the_line_cannot_take_are_refused) {
  const HANDLE h = CreateFileA("COM1", GENERIC_WRITE, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  DCB dcb{};
  ASSERT_TRUE(GetCommState(h, &dcb));
  // The unary + turns each captureless lambda into a function pointer, so the braced list has one
  // element type for the loop; each lambda sets a single field to a value the line cannot take.
  for (auto change : {+[](DCB& d) { d.BaudRate = 14400; }, +[](DCB& d) { d.ByteSize = 9; },
                      +[](DCB& d) { d.Parity = 5; }, +[](DCB& d) { d.StopBits = 3; }}) {
    // Each change is applied to its own copy of the state read back, so every refusal is caused by
    // exactly one bad field.
    DCB bad = dcb;
    change(bad);
    EXPECT_FALSE(SetCommState(h, &bad));
  }
  EXPECT_EQ(pty_view(pty.settings()), std::make_pair(speed_t{B4800}, true)) << "a refused state changes nothing";
  CloseHandle(h);
}

TEST_F(line, mode_command_sets_the_line_in_process) {
  // run_and_wait handles a mode.com line itself, returns 0 and applies the definition to the
  // mapped device.
  EXPECT_EQ(run_and_wait("mode.com COM1 2400,n,8,1"), 0u);
  EXPECT_EQ(pty_view(pty.settings()), std::make_pair(speed_t{B2400}, false));
  // The command and the port name are matched without regard to case, the port may end in a colon,
  // and "96" means 9600 baud.
  EXPECT_EQ(run_and_wait("MODE com1: 96,n,8,2"), 0u);
  EXPECT_EQ(pty_view(pty.settings()), std::make_pair(speed_t{B9600}, true));
}

TEST_F(line, mode_command_refuses_anything_but_a_port_and_a_line) {
  const fs::path marker = fs::temp_directory_path() / ("xov_mode_marker_" + std::to_string(getpid()));
  const std::string m = marker.string();
  // Command separators, command substitution, backquotes, a path as the port, a quoted definition
  // carrying a pipe, a missing definition and an unmapped port are each refused with run_refused,
  // and none of them creates the marker.
  const std::string lines[] = {
      "mode.com COM1&touch " + m + " 9600,n,8,1",
      "mode.com COM1;touch " + m + " 9600,n,8,1",
      "mode.com COM1 9600,n,8,1;touch " + m,
      "mode.com COM1 9600,n,8,1 && touch " + m,
      "mode.com $(touch " + m + ") 9600,n,8,1",
      "mode.com `touch " + m + "` 9600,n,8,1",
      "mode.com ../../" + m + " 9600,n,8,1",
      "mode.com COM1 \"9600,n,8,1 | touch " + m + "\"",
      "mode.com COM1",
      "mode.com NOSUCH 9600,n,8,1",
  };
  for (const std::string& l : lines) {
    EXPECT_EQ(run_and_wait(l), run_refused) << l;
    EXPECT_FALSE(fs::exists(marker)) << l;
  }
  EXPECT_EQ(pty_view(pty.settings()), std::make_pair(speed_t{B4800}, true));
}

TEST(run_command, other_lines_run_without_a_shell) {
  const fs::path marker = fs::temp_directory_path() / ("xov_run_marker_" + std::to_string(getpid()));
  // Commands other than mode run directly, and their exit code is passed back; a program that
  // cannot be found gives run_refused.
  EXPECT_EQ(run_and_wait("true"), 0u);
  EXPECT_EQ(run_and_wait("false"), 1u);
  EXPECT_EQ(run_and_wait("no-such-program-xov"), run_refused);
  // Shell syntax is just text to the program: echo prints it, nothing is touched.
  EXPECT_EQ(run_and_wait("echo a;touch " + marker.string()), 0u);
  EXPECT_FALSE(fs::exists(marker));
  // The quoted path is a single argument, so touch creates the marker, and the file is removed
  // afterwards.
  EXPECT_EQ(run_and_wait("touch \"" + marker.string() + "\""), 0u);
  EXPECT_TRUE(fs::exists(marker));
  fs::remove(marker);
}

TEST(run_command, splits_arguments_at_blanks_and_keeps_quoted_ones) {
  // Arguments are split at runs of blanks, leading and trailing blanks are ignored, quotes keep
  // blanks inside one argument and join onto text next to them (d"e f" gives "de f"), and "" gives
  // an empty argument.
  EXPECT_EQ(split_command_line("  a  \"b c\" d\"e f\"  "), (std::vector<std::string>{"a", "b c", "de f"}));
  EXPECT_EQ(split_command_line("x \"\""), (std::vector<std::string>{"x", ""}));
}
