// The port entries of gefunc as the port set-up, the drawer and the printers
// call them: the 28-byte line record, exclusive opens and byte-exact writes.
#include <gtest/gtest.h>

#include <termios.h>

#include "decl/nvo_external_func.h"
#include "platform/win32/port_map.h"
#include "platform/win32/port_recorder.h"
#include "tests/support/pty.h"

using win32::port_recorder;

namespace {

// As the device library opens a port: for writing, exclusively (share mode 0).
int32_t open_port(nvo_external_func& f, std::string name) {
  return f.createfilea(name, kGenericWrite, 0, 0, kOpenExisting, kFileAttributeNormal, 0);
}

// Each test starts with COM1 mapped to the pseudo-terminal's slave path, so opens of COM1 reach a
// real line; TearDown clears the map so no mapping carries into the next test. COM2 is not mapped
// here: the tests that open it do so while a port_recorder is alive.
class decl_ports : public ::testing::Test {
 protected:
  void SetUp() override { win32::port_map::set("COM1", pty.slave_path()); }
  void TearDown() override { win32::port_map::clear(); }
  test_pty pty;
  nvo_external_func gefunc;
};

}  // namespace

// A second open of the same port must fail while the first handle is open, and succeed again once
// that handle is closed.
TEST_F(decl_ports, written_bytes_arrive_unchanged_and_the_open_is_exclusive) {
  const int32_t h = open_port(gefunc, "COM1");
  ASSERT_NE(h, -1);
  EXPECT_EQ(open_port(gefunc, "COM1"), -1) << "second open while the first is open";

  // The explicit length 5 keeps the embedded zero byte, which a constructor reading a C string
  // would stop at.
  std::string bytes("\x1b" "p\x00\x80\x80", 5);
  uint32_t written = 0;
  retail_s_overlapped overlapped;
  EXPECT_NE(gefunc.writefile(static_cast<uint32_t>(h), bytes, 5, written, overlapped), 0u);
  EXPECT_EQ(written, 5u);
  // Comparing everything the pty received shows that the zero and the 0x80 bytes arrived exactly
  // as written, with nothing added.
  EXPECT_EQ(pty.read_available(), bytes);

  // A count beyond the text reaches at most its terminating zero.
  std::string ab = "AB";
  EXPECT_NE(gefunc.writefile(static_cast<uint32_t>(h), ab, 10, written, overlapped), 0u);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(pty.read_available(), std::string("AB\0", 3));

  // Closing the same handle twice fails the second time.
  EXPECT_TRUE(gefunc.closehandle(h));
  EXPECT_FALSE(gefunc.closehandle(h));
  const int32_t again = open_port(gefunc, "COM1");
  EXPECT_NE(again, -1) << "open after closehandle";
  gefunc.closehandle(again);
}

// The test expects the definition to be packed into the flag words, while the separately named
// bytesize, parity and stopbits fields stay 0. The expected word is (8 << 16) | (1 << 24) =
// 0x01080000: ByteSize 8 in bits 16..23 and odd parity in bits 24..31.
TEST_F(decl_ports, buildcommdcba_fills_only_the_first_28_bytes) {
  retail_s_dcb dcb;
  std::string def = "9600,o,8,1";
  ASSERT_TRUE(gefunc.buildcommdcba(def, dcb));
  EXPECT_EQ(dcb.dcblength, 28u);
  EXPECT_EQ(dcb.baudrate, 9600u);
  EXPECT_EQ(dcb.fbinary & 0x3u, 0x3u) << "fBinary and fParity in the flag word";
  EXPECT_EQ(dcb.foutxctsflow, (8u << 16) | (1u << 24)) << "ByteSize 8 and Parity odd";
  EXPECT_EQ(dcb.foutxdsrflow & 0xFFu, 0u) << "StopBits one";
  EXPECT_EQ(dcb.bytesize, 0);
  EXPECT_EQ(dcb.parity, 0);
  EXPECT_EQ(dcb.stopbits, 0);

  // Nine data bits are refused with last error 87, and the record is left as it was: baudrate
  // still reads the 0 of a fresh record.
  std::string bad = "9600,o,9,1";
  retail_s_dcb untouched;
  EXPECT_FALSE(gefunc.buildcommdcba(bad, untouched));
  EXPECT_EQ(gefunc.getlasterror(), 87);
  EXPECT_EQ(untouched.baudrate, 0u);
}

TEST_F(decl_ports, build_then_set_applies_the_whole_definition) {
  port_recorder rec;  // the simulated line shows parity and data bits too
  const int32_t h = open_port(gefunc, "COM2");
  retail_s_dcb dcb;
  std::string def = "9600,o,8,1";
  ASSERT_TRUE(gefunc.buildcommdcba(def, dcb));
  EXPECT_TRUE(gefunc.setcommstate(static_cast<uint32_t>(h), dcb));
  // The recorded line carries the data bits and parity of the definition, not only its speed.
  EXPECT_EQ(rec.line_of("COM2"), (win32::simulated_line{9600, 8, 1, 0}));
  gefunc.closehandle(h);
}

TEST_F(decl_ports, after_getcommstate_only_a_change_of_baudrate_reaches_the_port) {
  {
    port_recorder rec;
    const int32_t h = open_port(gefunc, "COM2");
    retail_s_dcb dcb;
    std::string def = "4800,e,7,2";
    gefunc.buildcommdcba(def, dcb);
    gefunc.setcommstate(static_cast<uint32_t>(h), dcb);

    // Assigning the named fields has no effect on the port, because the state lives in the packed
    // flag words shown in the previous test. So only the new baud rate reaches the recorded line,
    // and 7 data bits and 2 stop bits remain.
    retail_s_dcb state;
    ASSERT_TRUE(gefunc.getcommstate(static_cast<uint32_t>(h), state));
    state.baudrate = 2400;
    state.bytesize = 8;
    state.parity = 0;
    state.stopbits = 1;
    ASSERT_TRUE(gefunc.setcommstate(static_cast<uint32_t>(h), state));
    EXPECT_EQ(rec.line_of("COM2"), (win32::simulated_line{2400, 7, 2, 2}));
    gefunc.closehandle(h);
  }
  // The same on a real line: the speed changes, the stop bits stay.
  termios t = pty.settings();
  cfsetospeed(&t, B9600);
  t.c_cflag |= CSTOPB;
  pty.set_settings(t);
  const int32_t h = open_port(gefunc, "COM1");
  retail_s_dcb state;
  ASSERT_TRUE(gefunc.getcommstate(static_cast<uint32_t>(h), state));
  state.baudrate = 2400;
  state.stopbits = 0;
  ASSERT_TRUE(gefunc.setcommstate(static_cast<uint32_t>(h), state));
  gefunc.closehandle(h);
  // The settings are read again after the handle is closed, to see exactly what setcommstate left
  // on the line.
  t = pty.settings();
  EXPECT_EQ(cfgetospeed(&t), speed_t{B2400});
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
}

// An unopenable name fails with error 2. The handle 0xFFFFFFFF, which is open_port's failure
// value, gives error 6, and writefile on it also resets written from 5 to 0.
TEST_F(decl_ports, failed_open_and_invalid_handles) {
  EXPECT_EQ(open_port(gefunc, "COM7&x"), -1);
  EXPECT_EQ(gefunc.getlasterror(), 2);
  retail_s_dcb dcb;
  EXPECT_FALSE(gefunc.getcommstate(0xFFFFFFFFu, dcb));
  EXPECT_EQ(gefunc.getlasterror(), 6);
  std::string text = "x";
  uint32_t written = 5;
  retail_s_overlapped overlapped;
  EXPECT_EQ(gefunc.writefile(0xFFFFFFFFu, text, 1, written, overlapped), 0u);
  EXPECT_EQ(written, 0u);
}
