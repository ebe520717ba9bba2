// The customer display at a settings load: the port set-up chosen by the
// model name and the welcome that follows, for every model name on the
// ports "NONE", "COM1" and "com4", whole event lists on the recording seam.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "decl/globals.h"
#include "platform/pb/clock.h"
#include "platform/pb/pbstring.h"
#include "platform/win32/port_map.h"
#include "tests/pos/display/display_fixture.h"
#include "tests/pos/display/driver_rows.h"

namespace {

using display_test::bytes;
using display_test::bytewise;
using display_test::events;
using display_test::joined;
using display_test::on_port;
using display_test::pieces;
using win32::call_event;
using win32::close_event;
using win32::HANDLE;
using win32::open_event;
using win32::pause_event;
using win32::port_event;
using win32::write_event;

constexpr uint32_t kNormal = 0x80;

// The maker's particulars as the settings file of the table gives them.
const std::map<std::string, std::string> kWelcomeKeys = {
    {"custdisp_greeting", "HELLO"},           {"custdisp_company", "SHOP LTD"},
    {"custdisp_contact", "TEL 0123"},         {"custdisp_website", "www.example.com"},
    {"custdisp_website2", "www.example.org"},
};

// Handles as numbers 1, 2, ... in the order of the opens that gave them, so
// that expected lists need not know the port layer's handle values.
events numbered(const events& recorded) {
  std::map<HANDLE, HANDLE> number;
  HANDLE next = 0;
  events out;
  for (port_event e : recorded) {
    if (e.what == port_event::kind::open && e.handle != -1) e.handle = number[e.handle] = ++next;
    else if (e.what == port_event::kind::write || e.what == port_event::kind::close) e.handle = number[e.handle];
    out.push_back(e);
  }
  return out;
}

// ---- port set-ups (P is the upper-cased port, `stored` as configured) ----

events mode_command(const std::string& stored, const std::string& line) {
  return {call_event("runwait", "mode.com " + stored + " " + line, {0}), open_event(stored, 1, kNormal),
          close_event(1)};
}

// com_init opens the library's port and keeps it.
events api_com(int64_t number, int64_t baud, const std::string& port) {
  return {call_event("com_init", "", {number, baud}), open_event(port, 1, kNormal)};
}

// The port set-up of the settings layer opens and closes the port once.
events port_setup(const std::string& port) { return {open_event(port, 1, kNormal), close_event(1)}; }

// ---- welcome pieces ----

// One call of the port writer (no "print_time": no pauses) on handle h.
events port_writer(const std::string& port, HANDLE h, const std::string& text) {
  events out{open_event(port, h, kNormal)};
  for (char byte : text) out.push_back(write_event(h, std::string(1, byte)));
  out.push_back(close_event(h));
  return out;
}

// The BA63 driver: set-up open and close, then clear, home and the text
// right-aligned in 20 bytes, each through the port writer.
events ba63(const std::string& port, HANDLE h, const std::string& text) {
  return joined({{open_event(port, h, kNormal), close_event(h)},
                 port_writer(port, h + 1, "\x1b[2J"),
                 port_writer(port, h + 2, "\x1b[1;1H"),
                 port_writer(port, h + 3, std::string(20 - text.size(), ' ') + text)});
}

const std::string kAppname = "Corvane通信服务程序";

using setup_fn = std::function<events(const std::string& stored, const std::string& port)>;
using welcome_fn = std::function<events(const std::string& port, HANDLE h)>;
using on_none_fn = std::function<events(uint32_t mbi_pause)>;

events nothing_on_none(uint32_t) { return {}; }

struct model_case {
  model_case(std::string name, setup_fn set_up, welcome_fn greet, on_none_fn none = nothing_on_none,
             std::string port_after_setup = "", std::vector<std::string> box_texts = {})
      : model(std::move(name)), setup(std::move(set_up)), welcome(std::move(greet)), on_none(std::move(none)),
        port_after(std::move(port_after_setup)), boxes(std::move(box_texts)) {}

  std::string model;
  // Set-up for a port other than "NONE" (its opens are numbered from 1).
  setup_fn setup;
  // Welcome on a port the drivers accept; h is the first handle number after
  // the set-up's opens. Null for the MBI welcome, whose pause depends on the
  // clock (see mbi()).
  welcome_fn welcome;
  // What the welcome still does with the port "NONE".
  on_none_fn on_none;
  // gs_custdisp after a set-up that replaces it: "=" for the upper-cased
  // port the settings layer gives back, or the fixed name.
  std::string port_after;
  std::vector<std::string> boxes;
};

events no_welcome(const std::string&, HANDLE) { return {}; }
events no_setup(const std::string&, const std::string&) { return {}; }

auto mode_at(std::string line) {
  return [line](const std::string& stored, const std::string&) { return mode_command(stored, line); };
}
auto api_com_at(int64_t baud) {
  return [baud](const std::string&, const std::string& port) { return api_com(port.back() - '0', baud, port); };
}
const auto kDefaultSetup = mode_at("9600,n,8,1");
const auto kSetupAt2400 = mode_at("2400,n,8,1");

// One direct-write session of whole-frame writes.
events session(const std::string& port, HANDLE h, std::initializer_list<std::string> each) {
  return on_port(port, h, pieces(h, each));
}

// A session whose one piece is followed by a pause.
events paused_piece(const std::string& port, HANDLE h, const std::string& piece, uint32_t ms) {
  return on_port(port, h, {write_event(h, piece), pause_event(ms)});
}

events mbi(const std::string& port, HANDLE h, uint32_t pause) {
  return joined({session(port, h, {"~B~"}), session(port, h + 1, {"~L00~"}),
                 session(port, h + 2, {"~S" + kAppname + "~"}), {pause_event(pause)},
                 session(port, h + 3, {"~L10~"})});
}

events wd202(const std::string& port, HANDLE h) {
  return joined({paused_piece(port, h, "\x1b\x11", 100), {pause_event(100)},
                 paused_piece(port, h + 1, "\x1bQAwelcome\r", 100), {pause_event(200)},
                 paused_piece(port, h + 2, "\x1bQBwww.example.org\r", 100)});
}

events ibm4610(const std::string& port, HANDLE h) {
  return joined({paused_piece(port, h, "\x1f", 50), {pause_event(100)}, paused_piece(port, h + 1, "\x14", 50)});
}

// The framed PD set-up (two command frames through one open, closed again)
// and the model driver's frames, 10 ms after every byte.
events framed_pd(const std::string& port, HANDLE h, const std::string& second, const std::string& frames) {
  const std::string b1 = bytes({0x04, 0x01, 0x42, 0x31, 0x17});
  return joined({on_port(port, h, {write_event(h, b1), pause_event(10), write_event(h, second), pause_event(10)}),
                 on_port(port, h + 1, bytewise(h + 1, frames, 10))});
}

events vfd8c(const std::string& port, HANDLE h, bool paused) {
  events between;
  for (const char* frame : {"\x18", "\x1bQA\r", "\x1bs0", "\x1f_00", "\x1fs0"}) {
    if (paused) between.push_back(pause_event(100));
    between.push_back(write_event(h, frame));
  }
  return on_port(port, h, between);
}

// Each text handed to com_send with its count, and what the library then
// writes to its port (handle 1): the text's bytes, a lone 0x00 for an empty text.
events sends(std::initializer_list<std::pair<std::string, int64_t>> frames) {
  events out;
  for (const auto& [text, count] : frames) {
    out.push_back(call_event("com_send", text, {count}));
    out.push_back(write_event(1, text.empty() ? std::string(1, '\0') : text));
  }
  return out;
}

events ic851_lamp_2() {
  events out;
  for (char n = 1; n <= 5; ++n) {
    out = joined({out, sends({{"\x1b\x0c", 2}, {std::string("\x1bs") + n, 3}, {"", 1}})});
  }
  return joined({out, sends({{"\x1b\x0c", 2}, {"\x1bs\x02\x01", 4}})});
}

const std::string kCmdB1 = bytes({0x04, 0x01, 0x42, 0x31, 0x17});
std::string command(std::initializer_list<int> middle) {
  std::string out = "\x04\x01" + bytes(middle);
  return out + "\x17";
}
std::string text_frame(const std::string& text) { return "\x04\x02" + text + "\x17"; }

std::vector<model_case> all_models() {
  const auto cxd8 = [](const std::string& p, HANDLE h) { return session(p, h, {"\x1b@"}); };
  const auto diyvfd8c = [](const std::string& p, HANDLE h) { return vfd8c(p, h, false); };
  const auto wd202_pauses = [](uint32_t) { return events{pause_event(100), pause_event(200)}; };
  const std::string c1_semicolon = command({0x43, 0x31, 0x3B});
  const std::string c1x = command({0x43, 0x31, 0x58});
  const std::string c1c = command({0x43, 0x31, 0x43});
  return {
      // The set-up list, in its order.
      {"DIY-POS", api_com_at(2400),
       [](const std::string&, HANDLE) {
         return joined({{pause_event(20)}, sends({{std::string(12, ':') + "\xff\x01", 14}})});
       }},
      {"商基客显", api_com_at(9600), [](const std::string&, HANDLE) { return sends({{"\x1bQA0.00\r", 11}}); }},
      {"LANPOS IC-851", api_com_at(9600),
       [](const std::string&, HANDLE) { return joined({ic851_lamp_2(), sends({{"\x1bQA       0.00\r", 15}})}); }},
      {"LANPOS IC-851A", api_com_at(9600),
       [](const std::string&, HANDLE) { return sends({{"\x1bQA       0.00\r", 15}}); }},
      {"DIY-POS PD-VFD8C", [](const std::string&, const std::string& p) { return port_setup(p); }, diyvfd8c, nothing_on_none, "="},
      {"DIY-POS PD-VFD8N", [](const std::string&, const std::string& p) { return port_setup(p); }, diyvfd8c, nothing_on_none, "="},
      {"PD-VFD220E", kDefaultSetup, wd202, wd202_pauses},
      {"甘雨GY1011", no_setup,
       [](const std::string& p, HANDLE h) {
         return events{call_event("com_clear", "", {}, false), call_event("com_open", "", {p.back() - '0'}),
                       open_event(p, h, kNormal), call_event("com_sends", "123456789", {}),
                       write_event(h, "123456789")};
       }},
      {"WINCOR BA63", [](const std::string&, const std::string& p) { return ba63(p, 1, "0.00"); },
       [](const std::string& p, HANDLE h) { return ba63(p, h, "WELCOME"); }},
      {"WINCOR NIXDORF BA63", no_setup, no_welcome, nothing_on_none, "COM5", {"程序BA63.PIF未找到"}},
      {"拍档客显", api_com_at(9600), no_welcome},
      {"314LED", api_com_at(9600), no_welcome},
      {"CX-D8", kSetupAt2400, cxd8},
      {"GY-1008L", kSetupAt2400, cxd8},
      {"ZQ-8DL", kSetupAt2400,
       [](const std::string& p, HANDLE h) {
         return joined({session(p, h, {"\x02" "B" "\x02"}), session(p, h + 1, {"\x1b@"})});
       }},
      {"PD-VFD8C", kSetupAt2400, [](const std::string& p, HANDLE h) { return vfd8c(p, h, true); }},
      {"DIY-POS PD-LED8N", kSetupAt2400, no_welcome},
      // The other names take the default set-up.
      {"NONE", kDefaultSetup, no_welcome},
      {"MBIG-24064G", kDefaultSetup, no_welcome,
       [](uint32_t) {
         return events{open_event("cdisplay", 1, kNormal), write_event(1, "\xff\x07\r\n"), close_event(1)};
       }},
      {"MBI-2406G", kDefaultSetup, nullptr, [](uint32_t pause) { return events{pause_event(pause)}; }},
      {"DSP-811", kDefaultSetup, [](const std::string& p, HANDLE h) { return session(p, h, {"\x1bQA;;;;;;;;0.00\r"}); }},
      {"DSP-LK822", kDefaultSetup,
       [](const std::string& p, HANDLE h) {
         return session(p, h,
                        {"\x0c", "\x1blH", "HELLO", "\x1bl\x01\x02", "SHOP LTD", "\x1bl\x01\x03", "TEL 0123",
                         "\x1bl\x01\x04", "www.example.com"});
       }},
      {"IBM-SUREONE", kDefaultSetup,
       [](const std::string& p, HANDLE h) {
         const std::string line = "      WELCOME!      ";
         return joined({session(p, h, {"\x1f", line}), session(p, h + 1, {"\x1f", line})});
       }},
      {"DIY-POS PD-VFD220", kDefaultSetup,
       [](const std::string& p, HANDLE h) {
         return joined({session(p, h, {"\x02" "B0", "\x02" "C1", "\x0c"}),
                        session(p, h + 1, {"\x0c", "\x1bQAWELCOME!\r", "\x1bQA\r"})});
       }},
      {"亚仿PD-5111", kDefaultSetup,
       [=](const std::string& p, HANDLE h) { return framed_pd(p, h, c1_semicolon, c1_semicolon + text_frame("")); }},
      {"亚仿PD-5220", kDefaultSetup,
       [=](const std::string& p, HANDLE h) {
         return framed_pd(p, h, c1x, c1x + text_frame("WELCOME!") + command({0x50, 0x45}) + text_frame("   "));
       }},
      {"亚仿PD-100C", kDefaultSetup,
       [=](const std::string& p, HANDLE h) {
         return framed_pd(p, h, c1c, c1c + text_frame(kAppname.substr(0, 18) + " "));
       }},
      {"POSIFLEX PD2101", kDefaultSetup,
       [](const std::string& p, HANDLE h) { return session(p, h, {"\x0e\x0c", "WELCOME!\r\x12\n", ""}); }},
      {"POSIFLEX PD-7000", kDefaultSetup,
       [](const std::string& p, HANDLE h) { return session(p, h, {"\x15", kAppname + "\x10\x16\n", " "}); }},
      {"POSIFLEX PD-100", kDefaultSetup,
       [](const std::string& p, HANDLE h) {
         return session(p, h, {"\x15\x14\x02", "\x15\x02" "0.00\r\x15\x01" "0\x01"});
       }},
      {"海信HK_VC108", kDefaultSetup, no_welcome},
      {"POSIFLEX PD-2200", kDefaultSetup,
       [](const std::string& p, HANDLE h) {
         return session(p, h, {"\x0e", "\x16", "      WELCOME             WELCOME!      "});
       }},
      {"PD-8000A", kDefaultSetup,
       [](const std::string& p, HANDLE h) {
         const std::string line = "\x1f" + std::string("欢迎使用CorvanePOS系统").substr(0, 20) + "\n\r";
         return on_port(p, h, joined({bytewise(h, line, 10), bytewise(h, "www.example.com", 10)}));
       }},
      {"LanPos6000客显", kDefaultSetup,
       [](const std::string& p, HANDLE h) {
         return joined({session(p, h, {"\x1f@"}), session(p, h + 1, {"\x1b@"}), session(p, h + 2, {"WELCOME!"})});
       }},
      {"PD-LED8C", kDefaultSetup, cxd8},
      {"WD-202", kDefaultSetup, wd202, wd202_pauses},
      {"海信HK-VC110", kDefaultSetup, no_welcome},
      {"IBM4610", kDefaultSetup, ibm4610, [](uint32_t) { return events{pause_event(100)}; }},
  };
}

class customer_display_selection : public display_test::display_fixture {
 protected:
  void SetUp() override {
    display_fixture::SetUp();
    for (const auto& [key, value] : kWelcomeKeys) set_key("pos", key, value);
    // The MBIG-24064G start line goes to a device of that name.
    ASSERT_TRUE(win32::port_map::set("cdisplay", "/dev/null"));
  }

  void TearDown() override {
    win32::port_map::clear();
    display_fixture::TearDown();
  }

  // Sets up the display of the model on the port from a fresh start (the
  // device libraries hold no port) and gives the events with numbered handles.
  events start(const std::string& model, const std::string& port) {
    ext.com_init(0, 0);
    ext.com_open(0);
    boxes.reset();  // the old recorder first: its end restores the shown boxes
    boxes = std::make_unique<pb::scripted_message_boxes>();
    func.gs_custdisp_type = model;
    func.gs_custdisp = port;
    recorder->clear();
    func.pos_f_init_cust();
    return numbered(recorder->events());
  }
};

int64_t count_opens(const events& list) {
  return std::count_if(list.begin(), list.end(), [](const port_event& e) { return e.what == port_event::kind::open; });
}

TEST_F(customer_display_selection, every_model_on_none_com1_and_lower_case_com4) {
  const std::vector<model_case> models = all_models();
  ASSERT_EQ(models.size(), 38u);
  for (const model_case& m : models) {
    for (const std::string stored : {"NONE", "COM1", "com4"}) {
      SCOPED_TRACE(m.model + " on " + stored);
      const uint32_t mbi_pause = 600 - recorder->cpu_ms() % 100;
      const events got = start(m.model, stored);
      events expected = m.on_none(mbi_pause);
      std::string port_after = stored;  // "NONE": no set-up
      if (stored != "NONE") {
        const std::string port = pb::Upper(stored);
        expected = m.setup(stored, port);
        const HANDLE h = static_cast<HANDLE>(count_opens(expected) + 1);
        expected = joined({expected, m.welcome ? m.welcome(port, h) : mbi(port, h, mbi_pause)});
        if (m.port_after == "=") port_after = port;
        if (m.port_after == "COM5") port_after = "COM5";
      }
      EXPECT_EQ(got, expected);
      EXPECT_EQ(func.gs_custdisp, port_after);
      EXPECT_EQ(box_texts(), m.boxes);
    }
  }
}

// Names as settings files carry them: the model and the port are compared in
// upper case, whole name against whole name; the mode command line carries the
// port as stored and goes only to a known port name.
TEST_F(customer_display_selection, odd_model_and_port_names) {
  struct row {
    std::string model;
    std::string port;
    events expected;
    std::string port_after;
  };
  const std::string c1x = command({0x43, 0x31, 0x58});
  const std::string pd5220_frames = c1x + text_frame("WELCOME!") + command({0x50, 0x45}) + text_frame("   ");
  const row rows[] = {
      {"cx-d8", "COM1", joined({mode_command("COM1", "2400,n,8,1"), session("COM1", 2, {"\x1b@"})}), "COM1"},
      {" CX-D8", "COM1", mode_command("COM1", "9600,n,8,1"), "COM1"},
      {"CX-D8 ", "COM1", mode_command("COM1", "9600,n,8,1"), "COM1"},
      {"", "COM1", mode_command("COM1", "9600,n,8,1"), "COM1"},
      {"UNKNOWN", "com2", mode_command("com2", "9600,n,8,1"), "com2"},
      {"lanpos6000客显", "COM1",
       joined({mode_command("COM1", "9600,n,8,1"), session("COM1", 2, {"\x1f@"}), session("COM1", 3, {"\x1b@"}),
               session("COM1", 4, {"WELCOME!"})}),
       "COM1"},
      // The welcome matches in upper case; the framed PD set-up compares the
      // model exactly and repeats its first frame.
      {"亚仿pd-5220", "COM1",
       joined({mode_command("COM1", "9600,n,8,1"), framed_pd("COM1", 2, kCmdB1, pd5220_frames)}), "COM1"},
      {"MBIG-24064G", "none",
       {open_event("cdisplay", 1, kNormal), write_event(1, "\xff\x07\r\n"), close_event(1)}, "none"},
      {"mbig-24064g", "NONE",
       {open_event("cdisplay", 1, kNormal), write_event(1, "\xff\x07\r\n"), close_event(1)}, "NONE"},
      {"MBIG-24064G", " NONE", {call_event("runwait", "mode.com  NONE 9600,n,8,1", {0}, false)}, " NONE"},
      // Blanks around the port: the line is set, the drivers refuse the name.
      {"CX-D8", " COM1 ",
       {call_event("runwait", "mode.com  COM1  2400,n,8,1", {0}), open_event("COM1", 1, kNormal), close_event(1)},
       " COM1 "},
      {"CX-D8", "", {call_event("runwait", "mode.com  2400,n,8,1", {0}, false)}, ""},
      {"CX-D8", "LPT1", mode_command("LPT1", "2400,n,8,1"), "LPT1"},
      {"CX-D8", "COM1&touch /tmp/xov_mode_injected",
       {call_event("runwait", "mode.com COM1&touch /tmp/xov_mode_injected 2400,n,8,1", {0}, false)},
       "COM1&touch /tmp/xov_mode_injected"},
      {"CX-D8", "COM1 9600,n,8,1 & touch /tmp/xov_mode_injected",
       {call_event("runwait", "mode.com COM1 9600,n,8,1 & touch /tmp/xov_mode_injected 2400,n,8,1", {0}, false)},
       "COM1 9600,n,8,1 & touch /tmp/xov_mode_injected"},
      // The api_com port number is the last character: COM10 gives 0, which
      // the library refuses.
      {"商基客显", "COM10", {call_event("com_init", "", {0, 9600}, false)}, "COM10"},
      {"DIY-POS", "COM3", joined({api_com(3, 2400, "COM3"), {pause_event(20)}, sends({{std::string(12, ':') + "\xff\x01", 14}})}), "COM3"},
      {"WINCOR NIXDORF BA63", "LPT1", {}, "COM5"},
      {"DIY-POS PD-VFD8C", "LPT1", {}, "LPT1"},
      {"DIY-POS PD-VFD8N", "COM9", {}, "NONE"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("\"" + r.model + "\" on \"" + r.port + "\"");
    EXPECT_EQ(start(r.model, r.port), r.expected);
    EXPECT_EQ(func.gs_custdisp, r.port_after);
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/xov_mode_injected")) << "no shell ran the port name";
}

// The MBI welcome waits until the millisecond counter has crossed six whole
// steps of 100 ms: 501 ms from just before a step, 600 ms from its start.
TEST_F(customer_display_selection, mbi_pause_ends_after_six_counter_steps) {
  for (const uint32_t start_ms : {1099u, 1100u, 1150u}) {
    SCOPED_TRACE(start_ms);
    pb::sleep_ms(10000 - recorder->cpu_ms() % 10000 + start_ms);  // the recorder's clock to ...start_ms
    func.gs_custdisp_type = "MBI-2406G";
    func.gs_custdisp = "NONE";
    const uint32_t before = recorder->cpu_ms();
    recorder->clear();
    func.pos_f_init_cust();
    EXPECT_EQ(recorder->events(), (events{pause_event(600 - before % 100)}));
    EXPECT_EQ((recorder->cpu_ms() / 100) - (before / 100), 6u);
  }
}

// The framed PD set-up leaves the port free: the welcome reaches the display,
// so does the sale's next call, and a second settings load opens and closes
// the port again.
TEST_F(customer_display_selection, framed_pd_welcome_and_later_calls_reach_the_port) {
  const std::string c1x = command({0x43, 0x31, 0x58});
  const std::string welcome = c1x + text_frame("WELCOME!") + command({0x50, 0x45}) + text_frame("   ");
  const events load = joined({mode_command("COM1", "9600,n,8,1"), framed_pd("COM1", 2, c1x, welcome)});
  EXPECT_EQ(start("亚仿PD-5220", "COM1"), load);
  EXPECT_EQ(func.gl_cust_handle, 0);

  recorder->clear();
  func.pos_f_custdisp_pd5220("ITEM", "12.50");
  const std::string sale = c1x + text_frame("ITEM") + command({0x50, 0x45}) + text_frame("   12.50");
  EXPECT_EQ(numbered(recorder->events()), on_port("COM1", 1, bytewise(1, sale, 10)));
  EXPECT_EQ(recorder->bytes_to("COM1"), sale);

  EXPECT_EQ(start("亚仿PD-5220", "COM1"), load) << "a reload works the same";
  EXPECT_EQ(func.gl_cust_handle, 0);
}

// Without the welcome keys in the settings file the maker's lines are ours:
// a greeting and empty lines.
TEST_F(customer_display_selection, welcome_keys_have_neutral_defaults) {
  std::filesystem::remove(settings_file);
  EXPECT_EQ(start("WD-202", "COM1"), joined({mode_command("COM1", "9600,n,8,1"), {
                                         open_event("COM1", 2, 0x40000000), write_event(2, "\x1b\x11"),
                                         pause_event(100), close_event(2), pause_event(100),
                                         open_event("COM1", 3, 0x40000000), write_event(3, "\x1bQAwelcome\r"),
                                         pause_event(100), close_event(3), pause_event(200),
                                         open_event("COM1", 4, 0x40000000), write_event(4, "\x1bQB\r"),
                                         pause_event(100), close_event(4)}}));
  const events lk822 = start("DSP-LK822", "COM1");
  ASSERT_GE(lk822.size(), 7u);
  EXPECT_EQ(lk822[6], write_event(2, "欢迎光临"));
  const events pd8000a = start("PD-8000A", "COM1");
  EXPECT_EQ(numbered(pd8000a).size(), 3 + 2 + 2 * (3 + 20)) << "no price bytes";
}

}  // namespace
