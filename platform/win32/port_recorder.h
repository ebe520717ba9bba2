#pragma once
// Recording seam under the port layer. While a recorder is installed, every
// open, write and close of a port and every pause (pb::sleep_ms) lands in one
// ordered list of events:
//
//   win32::port_recorder rec;             // simulated devices, fake clock
//   ... code that opens "COM1", writes, pauses, closes ...
//   rec.events()  -> open("COM1", ...), write(h, "\x1b" "p"), pause(8), close(h)
//
// In simulate mode (the default) no device is touched: an open of a known
// port name succeeds unless that name is held open already (the exclusive
// open is kept) or fail_open() names it; writes take every byte. In observe
// mode the real devices are used and the events only record them. The
// recorder installs a clock backend whose pauses are recorded as events and
// advance pb::Cpu() at once without waiting (the calendar clock stays that of
// the backend installed before); the earlier backend is back when the recorder
// ends. One recorder at a time.
//
// Calls of the device-library entries made through gefunc (com_init,
// com_send, com_rest, com_open, com_clear, com_sends, runwait) are events of
// their own, recorded before whatever the library does on the port:
//   call("com_send", "\x1bQA12.5\r", {11}, ok)
// fail_calls("com_send") makes that entry fail without reaching the library.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/win32_types.h"

namespace win32 {

struct port_event {
  enum class kind { open, write, pause, close, call };
  kind what = kind::open;
  std::string name;     // open: the port name as passed; call: the entry's name
  uint32_t access = 0;  // open: the access argument
  uint32_t flags = 0;   // open: the attributes-and-flags argument
  HANDLE handle = 0;    // open: the result (-1 failed); write, close: the handle
  std::string bytes;    // write: exactly the bytes handed to the port; call: the text argument
  uint32_t ms = 0;      // pause: milliseconds
  std::vector<int64_t> args;  // call: the numeric arguments in order
  bool ok = true;       // write, close: the call's result; call: true or nonzero came back

  bool operator==(const port_event&) const = default;
};

// Short constructors for expected event lists in tests.
port_event open_event(std::string name, HANDLE result, uint32_t flags = FILE_ATTRIBUTE_NORMAL,
                      uint32_t access = GENERIC_WRITE);
port_event write_event(HANDLE handle, std::string bytes);
port_event pause_event(uint32_t ms);
port_event close_event(HANDLE handle);
port_event call_event(std::string name, std::string bytes, std::vector<int64_t> args, bool ok = true);

// One line per event with bytes in hex, for test failure output.
void PrintTo(const port_event& e, std::ostream* out);

// Line settings of a simulated port (what SetCommState last applied).
struct simulated_line {
  uint32_t baud = 9600;
  uint8_t byte_size = 8;
  uint8_t parity = NOPARITY;
  uint8_t stop_bits = ONESTOPBIT;
  bool operator==(const simulated_line&) const = default;
};

class port_recorder {
 public:
  enum class mode { simulate, observe };

  explicit port_recorder(mode m = mode::simulate);
  ~port_recorder();
  port_recorder(const port_recorder&) = delete;
  port_recorder& operator=(const port_recorder&) = delete;

  const std::vector<port_event>& events() const;
  // Only the events of one kind, in order.
  std::vector<port_event> events_of(port_event::kind what) const;
  // The bytes of every write, one entry per write call.
  std::vector<std::string> writes() const;
  // All bytes written through handles that were opened under this name.
  std::string bytes_to(std::string_view name) const;
  void clear();

  // Simulate mode: opens of this name fail (as a missing device would).
  void fail_open(std::string_view name);
  // Simulate mode: writes to ports of this name fail.
  void fail_writes(std::string_view name);
  // This device-library entry (as gefunc names it, e.g. "com_send") returns
  // false/0 without reaching the library; its call events say ok = false.
  void fail_calls(std::string_view entry_name);
  // Simulate mode: the line a port was last set to (defaults when never set).
  simulated_line line_of(std::string_view name) const;

  // Milliseconds on the recorder's fake clock.
  uint32_t cpu_ms() const;

  struct state;

 private:
  std::unique_ptr<state> state_;
};

}  // namespace win32
