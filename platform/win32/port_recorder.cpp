/*
 * Implements the recording seam. A port_recorder owns a state that serves as the clock backend
 * and, while installed in a file-level pointer, receives the events the port layer reports through
 * recorder_hooks. The hooks reach that state through with_state, so with no recorder installed
 * they do nothing and return a fixed fallback. Simulate-mode bookkeeping (open counts, exclusive
 * holds, failing names, line settings) lives in the same state. The constructor installs the state
 * and swaps the clock, and the destructor undoes both.
 */
#include "platform/win32/port_recorder.h"

#include <algorithm>
#include <map>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <stdexcept>

#include "platform/pb/clock.h"
#include "platform/win32/ascii_case.h"
#include "platform/win32/last_error.h"
#include "platform/win32/recorder_hooks.h"

namespace win32 {

// As the clock backend, pauses go to the event list and the fake CPU time. The calendar time still
// comes from the backend that was current when the recorder was built.
struct port_recorder::state : pb::clock_backend {
  mode how = mode::simulate;
  mutable std::mutex lock;
  std::vector<port_event> events;
  std::map<HANDLE, std::string> handle_names;
  std::set<std::string> failing_opens;
  std::set<std::string> failing_writes;
  std::set<std::string> failing_calls;
  // Counts the live simulated opens of each name; an entry is erased when its count drops to zero.
  std::map<std::string, int> open_count;
  // Holds the names opened exclusively; while a name is here, every further open of it fails.
  std::set<std::string> held_exclusively;
  std::map<std::string, simulated_line> lines;
  uint32_t cpu = 0;
  pb::clock_backend* previous_clock = nullptr;

  uint32_t cpu_ms() override {
    std::lock_guard guard(lock);
    return cpu;
  }
  pb::datetime now() override { return previous_clock->now(); }
  // Nothing waits: sleep_ms(8) appends pause(8) and moves cpu from, say, 100 to 108 at once.
  void sleep_ms(uint32_t ms) override {
    std::lock_guard guard(lock);
    events.push_back(pause_event(ms));
    cpu += ms;
  }
};

namespace {
std::mutex install_lock;
// Points at the one installed recorder's state; guarded by install_lock, set by the constructor
// and cleared by the destructor.
port_recorder::state* installed = nullptr;

// Runs fn on the installed recorder's state under its lock, if there is one.
template <typename Fn>
auto with_state(Fn fn, decltype(fn(std::declval<port_recorder::state&>())) otherwise) {
  std::lock_guard install_guard(install_lock);
  if (installed == nullptr) return otherwise;
  std::lock_guard guard(installed->lock);
  return fn(*installed);
}
}  // namespace

port_event open_event(std::string name, HANDLE result, uint32_t flags, uint32_t access) {
  port_event e;
  e.what = port_event::kind::open;
  e.name = std::move(name);
  e.access = access;
  e.flags = flags;
  e.handle = result;
  return e;
}

port_event write_event(HANDLE handle, std::string bytes) {
  port_event e;
  e.what = port_event::kind::write;
  e.handle = handle;
  e.bytes = std::move(bytes);
  return e;
}

port_event pause_event(uint32_t ms) {
  port_event e;
  e.what = port_event::kind::pause;
  e.ms = ms;
  return e;
}

port_event close_event(HANDLE handle) {
  port_event e;
  e.what = port_event::kind::close;
  e.handle = handle;
  return e;
}

port_event call_event(std::string name, std::string bytes, std::vector<int64_t> args, bool ok) {
  port_event e;
  e.what = port_event::kind::call;
  e.name = std::move(name);
  e.bytes = std::move(bytes);
  e.args = std::move(args);
  e.ok = ok;
  return e;
}

namespace {
const char* kind_name(port_event::kind what) {
  switch (what) {
    case port_event::kind::open: return "open";
    case port_event::kind::write: return "write";
    case port_event::kind::pause: return "pause";
    case port_event::kind::close: return "close";
    case port_event::kind::call: return "call";
  }
  return "?";
}

void print_hex(std::string_view bytes, std::ostream& out) {
  out << '[';
  // Two hex digits and the zero fit in four bytes; the bytes "\x1b" "p" print as [1B 70].
  char digits[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(bytes[i]));
    out << (i == 0 ? "" : " ") << digits;
  }
  out << ']';
}
}  // namespace

void PrintTo(const port_event& e, std::ostream* out) {
  *out << kind_name(e.what) << '(';
  switch (e.what) {
    case port_event::kind::open:
      *out << '"' << e.name << "\" access=0x" << std::hex << e.access << " flags=0x" << e.flags << std::dec
           << " -> " << e.handle;
      break;
    case port_event::kind::write:
      *out << e.handle << ", ";
      print_hex(e.bytes, *out);
      break;
    case port_event::kind::pause: *out << e.ms << " ms"; break;
    case port_event::kind::close: *out << e.handle; break;
    case port_event::kind::call:
      *out << '"' << e.name << "\", ";
      print_hex(e.bytes, *out);
      for (int64_t arg : e.args) *out << ", " << arg;
      break;
  }
  *out << (e.ok ? ")" : ") failed");
}

port_recorder::port_recorder(mode m) : state_(std::make_unique<state>()) {
  state_->how = m;
  std::lock_guard guard(install_lock);
  // The throw comes before any change, so the first recorder and the clock stay as they were.
  if (installed != nullptr) throw std::logic_error("a port recorder is installed already");
  // The current backend is saved before the swap, so that now() can forward to it and the
  // destructor can put it back.
  state_->previous_clock = &pb::current_clock();
  installed = state_.get();
  pb::set_clock_backend(state_.get());
}

port_recorder::~port_recorder() {
  std::lock_guard guard(install_lock);
  installed = nullptr;
  pb::set_clock_backend(state_->previous_clock);
}

// Returns the live list by reference, without taking the lock.
const std::vector<port_event>& port_recorder::events() const { return state_->events; }

std::vector<port_event> port_recorder::events_of(port_event::kind what) const {
  std::lock_guard guard(state_->lock);
  std::vector<port_event> out;
  std::copy_if(state_->events.begin(), state_->events.end(), std::back_inserter(out),
               [what](const port_event& e) { return e.what == what; });
  return out;
}

std::vector<std::string> port_recorder::writes() const {
  std::vector<std::string> out;
  // Goes through events_of, so the list is copied under the lock once.
  for (const port_event& e : events_of(port_event::kind::write)) out.push_back(e.bytes);
  return out;
}

std::string port_recorder::bytes_to(std::string_view name) const {
  const std::string key = upper(name);
  std::lock_guard guard(state_->lock);
  std::string out;
  for (const port_event& e : state_->events) {
    if (e.what != port_event::kind::write) continue;
    // The name is looked up when bytes_to runs, from the last successful open that returned this
    // handle; failed opens add no mapping.
    auto it = state_->handle_names.find(e.handle);
    if (it != state_->handle_names.end() && it->second == key) out += e.bytes;
  }
  return out;
}

void port_recorder::clear() {
  std::lock_guard guard(state_->lock);
  // Empties only the event list; handle names, failure sets, open counts and line settings stay.
  state_->events.clear();
}

void port_recorder::fail_open(std::string_view name) {
  std::lock_guard guard(state_->lock);
  state_->failing_opens.insert(upper(name));
}

void port_recorder::fail_writes(std::string_view name) {
  std::lock_guard guard(state_->lock);
  state_->failing_writes.insert(upper(name));
}

void port_recorder::fail_calls(std::string_view entry_name) {
  std::lock_guard guard(state_->lock);
  // Entry names are stored as given, without case folding, unlike port names.
  state_->failing_calls.insert(std::string(entry_name));
}

simulated_line port_recorder::line_of(std::string_view name) const {
  std::lock_guard guard(state_->lock);
  auto it = state_->lines.find(upper(name));
  // A port never set reports the simulated_line defaults: 9600 baud, 8 data bits, no parity, one
  // stop bit.
  return it == state_->lines.end() ? simulated_line{} : it->second;
}

uint32_t port_recorder::cpu_ms() const {
  std::lock_guard guard(state_->lock);
  return state_->cpu;
}

namespace recorder_hooks {

bool simulating() {
  // Without a recorder this is false, so the port layer uses the real devices.
  return with_state([](port_recorder::state& s) { return s.how == port_recorder::mode::simulate; }, false);
}

bool simulated_open_allowed(const std::string& name, bool exclusive) {
  return with_state(
      [&](port_recorder::state& s) {
        // A failing name is reported as a missing device, and this is checked before any sharing
        // conflict.
        if (s.failing_opens.count(name) != 0) {
          SetLastError(ERROR_FILE_NOT_FOUND);
          return false;
        }
        // The port is busy when it is held exclusively, or when this open asks for exclusive use
        // while any open is live; two shared opens can coexist.
        const bool busy = s.held_exclusively.count(name) != 0 || (exclusive && s.open_count[name] > 0);
        if (busy) SetLastError(ERROR_SHARING_VIOLATION);
        return !busy;
      },
      false);
}

void simulated_opened(const std::string& name, bool exclusive) {
  with_state(
      [&](port_recorder::state& s) {
        ++s.open_count[name];
        if (exclusive) s.held_exclusively.insert(name);
        return true;
      },
      false);
}

void simulated_closed(const std::string& name, bool exclusive) {
  with_state(
      [&](port_recorder::state& s) {
        // The count goes down and the name is erased at zero or below, so a close without a
        // matching open leaves no negative entry.
        if (--s.open_count[name] <= 0) s.open_count.erase(name);
        if (exclusive) s.held_exclusively.erase(name);
        return true;
      },
      false);
}

bool simulated_write_allowed(const std::string& name) {
  // Without a recorder the answer is false.
  return with_state([&](port_recorder::state& s) { return s.failing_writes.count(name) == 0; }, false);
}

std::optional<simulated_line> simulated_line_of(const std::string& name) {
  return with_state(
      [&](port_recorder::state& s) -> std::optional<simulated_line> {
        auto it = s.lines.find(name);
        // With a recorder, a name never set gives the defaults; nullopt only means that no
        // recorder is installed.
        return it == s.lines.end() ? simulated_line{} : it->second;
      },
      std::optional<simulated_line>{});
}

void set_simulated_line(const std::string& name, const simulated_line& line) {
  with_state(
      [&](port_recorder::state& s) {
        s.lines[name] = line;
        return true;
      },
      false);
}

void record_open(std::string_view name, uint32_t access, uint32_t flags, HANDLE result) {
  with_state(
      [&](port_recorder::state& s) {
        s.events.push_back(open_event(std::string(name), result, flags, access));
        // Only successful opens map the handle to the upper-cased name that bytes_to matches
        // against.
        if (result != INVALID_HANDLE_VALUE) s.handle_names[result] = upper(name);
        return true;
      },
      false);
}

void record_write(HANDLE handle, std::string_view bytes, bool ok) {
  with_state(
      [&](port_recorder::state& s) {
        port_event e = write_event(handle, std::string(bytes));
        e.ok = ok;
        s.events.push_back(std::move(e));
        return true;
      },
      false);
}

void record_close(HANDLE handle, bool ok) {
  with_state(
      [&](port_recorder::state& s) {
        port_event e = close_event(handle);
        e.ok = ok;
        s.events.push_back(std::move(e));
        return true;
      },
      false);
}

bool call_fails(std::string_view entry_name) {
  // Matches exactly and with case against the names given to fail_calls.
  return with_state([&](port_recorder::state& s) { return s.failing_calls.count(std::string(entry_name)) != 0; },
                    false);
}

std::size_t begin_call(std::string_view entry_name, std::string_view bytes, std::vector<int64_t> args) {
  return with_state(
      [&](port_recorder::state& s) {
        // The event is pushed with ok set to true, and its index is returned so that end_call can
        // set the result after the library returns; with no recorder the index is 0.
        s.events.push_back(call_event(std::string(entry_name), std::string(bytes), std::move(args)));
        return s.events.size() - 1;
      },
      std::size_t{0});
}

void end_call(std::size_t place, bool ok) {
  with_state(
      [&](port_recorder::state& s) {
        // clear() may have emptied the list while the library ran.
        if (place < s.events.size() && s.events[place].what == port_event::kind::call) s.events[place].ok = ok;
        return true;
      },
      false);
}

}  // namespace recorder_hooks
}  // namespace win32
