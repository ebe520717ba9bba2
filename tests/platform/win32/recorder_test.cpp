// The recording seam: ordered opens, writes, pauses and closes.
#include <gtest/gtest.h>

#include "platform/pb/clock.h"
#include "platform/pb/manual_clock.h"
#include "platform/win32/comm_state.h"
#include "platform/win32/file_port.h"
#include "platform/win32/port_map.h"
#include "platform/win32/port_recorder.h"
#include "platform/win32/run_command.h"
#include "tests/support/pty.h"

using namespace win32;

namespace {

// The flags are passed through so the recorder can log them in the open event, for example
// FILE_FLAG_OVERLAPPED.
HANDLE open_port(const std::string& name, uint32_t flags = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileA(name, GENERIC_WRITE, 0, 0, OPEN_EXISTING, flags, 0);
}

// Ignores the result of the write; the tests read what happened from the recorder's events.
void write_text(HANDLE h, const std::string& bytes) {
  uint32_t written = 0;
  WriteFile(h, bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
}

}  // namespace

// While the recorder lives, ports are simulated, so com3 opens with no device behind it. The 8 ms
// sleep becomes a pause event and advances the fake clock to 8. bytes_to finds the lower-case open
// under "COM3".
TEST(port_recorder, records_every_step_in_order_without_a_device) {
  port_recorder rec;
  const HANDLE h = open_port("com3", FILE_FLAG_OVERLAPPED);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  write_text(h, std::string("\x1b" "p\x00", 3));
  pb::sleep_ms(8);
  write_text(h, "");
  CloseHandle(h);
  EXPECT_EQ(rec.events(), (std::vector<port_event>{open_event("com3", h, FILE_FLAG_OVERLAPPED),
                                                   write_event(h, std::string("\x1b" "p\x00", 3)), pause_event(8),
                                                   write_event(h, ""), close_event(h)}));
  EXPECT_EQ(rec.cpu_ms(), 8u);
  EXPECT_EQ(pb::Cpu(), 8u) << "pauses advance the fake clock";
  EXPECT_EQ(rec.bytes_to("COM3"), std::string("\x1b" "p\x00", 3));
}

// The recorder takes over from the manual clock and hands it back when it goes out of scope. The 5
// ms pause leaves the calendar time at 9:30 and never reaches the manual clock's pauses.
TEST(port_recorder, hands_back_the_earlier_clock) {
  pb::manual_clock clock;
  pb::set_clock_backend(&clock);
  clock.set_now({{2026, 12, 14}, {9, 30, 0, 0}});
  {
    port_recorder rec;
    pb::sleep_ms(5);
    EXPECT_EQ(pb::Now(), (pb::time{9, 30, 0, 0})) << "the calendar clock is the earlier one";
  }
  EXPECT_EQ(&pb::current_clock(), &clock);
  EXPECT_TRUE(clock.pauses().empty()) << "pauses under the recorder are the recorder's";
  pb::set_clock_backend(nullptr);
}

// Simulated ports still refuse a second exclusive open, and they fail unknown names. fail_open and
// fail_writes inject failures: the write reports 0 bytes, and its event is recorded with ok false.
TEST(port_recorder, simulated_ports_keep_the_exclusive_open_and_injected_failures) {
  port_recorder rec;
  const HANDLE first = open_port("COM1");
  EXPECT_EQ(open_port("COM1"), INVALID_HANDLE_VALUE);
  CloseHandle(first);
  EXPECT_NE(open_port("COM1"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(open_port("COM9x"), INVALID_HANDLE_VALUE) << "unknown names fail as on real devices";
  rec.fail_open("COM2");
  EXPECT_EQ(open_port("COM2"), INVALID_HANDLE_VALUE);
  rec.fail_writes("COM4");
  const HANDLE h = open_port("COM4");
  uint32_t written = 7;
  EXPECT_FALSE(WriteFile(h, "ab", 2, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_FALSE(rec.events_of(port_event::kind::write).at(0).ok);
}

// The mode command runs against the simulated COM5 and sets it to 2400 baud, 8 bits, no parity and
// one stop bit, with one open and one close along the way.
TEST(port_recorder, simulated_line_follows_set_state_and_mode_command) {
  port_recorder rec;
  EXPECT_EQ(run_and_wait("mode.com COM5 2400,n,8,1"), 0u);
  EXPECT_EQ(rec.line_of("COM5"), (simulated_line{2400, 8, NOPARITY, ONESTOPBIT}));
  EXPECT_EQ(rec.events_of(port_event::kind::open).size(), 1u);
  EXPECT_EQ(rec.events_of(port_event::kind::close).size(), 1u);
}

// Observe mode records the write and still passes it on, so the pseudo-terminal receives "hello".
TEST(port_recorder, observe_mode_records_real_device_traffic) {
  test_pty pty;
  port_map::set("COM1", pty.slave_path());
  {
    port_recorder rec(port_recorder::mode::observe);
    const HANDLE h = open_port("COM1");
    write_text(h, "hello");
    CloseHandle(h);
    EXPECT_EQ(rec.writes(), std::vector<std::string>{"hello"});
    EXPECT_EQ(pty.read_available(), "hello");
  }
  port_map::clear();
}
