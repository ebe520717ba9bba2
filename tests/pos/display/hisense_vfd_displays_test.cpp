// Hisense HK-VC108, GY1011 (portset), IC-851 (api_com), two-line VFD and
// DSP-811 drivers on the recording seam: each row runs one call on a fresh
// recorder and compares every event (opens with flags, writes, pauses,
// closes, library calls and the library's own port output) and every message
// box with the place it came in the event list.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/pb/messagebox.h"
#include "tests/pos/display/display_fixture.h"

namespace {

using display_test::bytes;
using display_test::renumbered;
using win32::call_event;
using win32::close_event;
using win32::pause_event;
using win32::port_event;
using win32::write_event;

// Open flags the recorder expects. HK-VC108 and the portset library open with kNormal; the framed
// VFDs, WD-202 and DSP-811 open with kOverlapped.
constexpr uint32_t kNormal = 0x80;
constexpr uint32_t kOverlapped = 0x40000000;
// Start of a text frame that kCR closes. Every line is sent as kQA + text + kCR, except the WD-202
// second line, which uses kQB.
const std::string kQA = bytes({0x1B, 0x51, 0x41});
const std::string kQB = bytes({0x1B, 0x51, 0x42});
const std::string kCR = "\r";
// Shows each driver's length rule. GY1011 keeps the last 9 bytes and IC-851 the last 11, DSP-811
// refuses the text, and HK-VC108 and its init pass all 40000 bytes in one write.
const std::string kHuge(40000, '7');

// DSP-811 pads on the left with ';'. DSP-811 and HK-VC108 also map blanks inside the text and each
// byte of a Chinese character to ';'.
std::string fill(std::size_t n) { return std::string(n, ';'); }
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A handle of -1 in an expectation marks an open the recorder refused. After such an open the
// driver makes no writes and no close.
port_event opened(const std::string& name, win32::HANDLE h, uint32_t flags) {
  return win32::open_event(name, h, flags);
}
// Marks a write or library call that the recorder made fail. The event is still expected in its
// place, so a driver that gives up early shows as missing events.
port_event failed(port_event e) {
  e.ok = false;
  return e;
}

// The state a device library is left in before the call.
enum class library { untouched, api_com_on_com1, portset_closed, portset_on_com1 };

// A message box as the backend saw it. For example, "open fails" has one failed open before the
// box, so after_events is 1.
struct box {
  std::string text;
  std::size_t after_events;  // how many events came before the box
  bool operator==(const box&) const = default;
};

// One case of a table. It defaults to COM1 with no library set up. `arrange` runs on the fresh
// recorder after `prepare`, so injected failures do not touch the set-up.
struct row {
  std::string name;
  std::function<void(n_func&)> call;
  std::vector<port_event> events;
  std::vector<box> boxes = {};
  std::string port = "COM1";
  library lib = library::untouched;
  std::function<void(win32::port_recorder&)> arrange = {};
};

class hisense_vfd_displays : public display_test::display_fixture {
 protected:
  void SetUp() override {
    display_fixture::SetUp();
    // The message box backend checks that every box carries this title.
    func.apptitle = "收银台";
    // Records each box's text with the number of events seen so far. Returning 1 answers the box
    // without a user.
    pb::set_message_box_backend([this](const pb::message_box_request& r) {
      EXPECT_EQ(r.title, "收银台");
      EXPECT_EQ(r.icon, pb::Information);
      EXPECT_EQ(r.buttons, pb::OK);
      shown.push_back({r.text, recorder->events().size()});
      return 1;
    });
  }

  // Both libraries let go of any port they hold, then `lib` is set up; the
  // recorder starts empty.
  void prepare(library lib) {
    // Each case gets a recorder with no history and none of the previous case's injected failures.
    recorder.reset();
    recorder = std::make_unique<win32::port_recorder>();
    // Releases the api_com port and then the portset port, so a case never inherits a port from
    // the one before.
    ext.com_init(0, 0);
    ext.com_open(0);
    if (lib == library::api_com_on_com1) {
      // Only api_com cases start with COM1 open at 9600. IC-851 sends through it with no open of
      // its own.
      ASSERT_TRUE(ext.com_init(1, 9600));
    }
    if (lib == library::portset_on_com1) {
      // Gives portset a kept port on COM1. The GY1011 driver then skips its open.
      ASSERT_EQ(ext.com_open(1), 1);
    }
    // Drops the set-up's own events and boxes, so a row lists only what its call does.
    recorder->clear();
    shown.clear();
  }

  void run(const std::vector<row>& rows) {
    for (const row& r : rows) {
      SCOPED_TRACE(r.name);
      prepare(r.lib);
      // Injected failures go in after `prepare`, so they affect only the driver call.
      if (r.arrange) r.arrange(*recorder);
      func.gs_custdisp = r.port;
      r.call(func);
      // Expectations write handles as 1, then 2, in the order the ports were opened.
      EXPECT_EQ(renumbered(recorder->events()), r.events);
      EXPECT_EQ(shown, r.boxes);
    }
  }

  std::vector<box> shown;
};

TEST_F(hisense_vfd_displays, hisense_hkvc108) {
  // Clears the screen with a lone 0x0C write, then sends one frame and closes.
  const auto clear_and = [](const std::string& text) {
    return std::vector<port_event>{opened("COM1", 1, kNormal), write_event(1, "\x0c"), write_event(1, kQA + text + kCR),
                                   close_event(1)};
  };
  // std::nullopt stands for a null text. HK-VC108 and its init then open nothing.
  const auto hk = [](std::optional<std::string> t) { return [t](n_func& f) { f.pos_f_custdisp_hkvc108(t); }; };
  const auto init = [](std::optional<std::string> t) { return [t](n_func& f) { f.of_displayer_hkvc108_init(t); }; };
  // The rows show which settings are sent. 0 and 9 in the first and third fields are sent, 10 and
  // -1 are left out, and the middle 1 and 3 are kept. Both 8 ms pauses come even when every field
  // is left out.
  const auto hz = [](std::optional<int16_t> a, std::optional<int16_t> b, std::optional<int16_t> c) {
    return [=](n_func& f) { f.pos_f_custdisp_hkvc108_hz(a, b, c); };
  };
  // Failed opens and failed writes each produce their own message box. Failed writes are still
  // followed by the close. The settings call fails without any box.
  const auto fail_open = [](win32::port_recorder& r) { r.fail_open("COM1"); };
  const auto fail_writes = [](win32::port_recorder& r) { r.fail_writes("COM1"); };
  // Trailing and leading blanks are trimmed and blanks inside are mapped. For example, "  1 2  "
  // becomes "1;2", and "12元" becomes "12;;".
  run({
      {"amount", hk("12.50"), clear_and("12.50")},
      {"minus", hk("-3.5"), clear_and("-3.5")},
      {"Chinese character becomes two ;", hk("12元"), clear_and("12;;")},
      {"trailing blanks dropped", hk("8.8  "), clear_and("8.8")},
      {"leading blanks dropped, digits kept", hk("  12"), clear_and("12")},
      {"blanks inside mapped", hk("  1 2  "), clear_and("1;2")},
      {"empty", hk(""), clear_and("")},
      {"blanks only", hk("    "), clear_and("")},
      {"point only", hk("."), clear_and(".")},
      {"40000 bytes", hk(kHuge), clear_and(kHuge)},
      {"null sends nothing", hk(std::nullopt), {}},
      {"lower-case port",
       hk("1"),
       {opened("COM3", 1, kNormal), write_event(1, "\x0c"), write_event(1, kQA + "1" + kCR), close_event(1)},
       {},
       "com3"},
      {"open fails", hk("1"), {opened("COM1", -1, kNormal)}, {{"海信客显创建失败!", 1}}, "COM1", library::untouched,
       fail_open},
      {"write fails",
       hk("1"),
       {opened("COM1", 1, kNormal), failed(write_event(1, "\x0c")), failed(write_event(1, kQA + "1" + kCR)),
        close_event(1)},
       {{"海信客显显示失败!", 3}},
       "COM1",
       library::untouched,
       fail_writes},

      {"init text as given", init("ABCDEFGHIJ0123456789"),
       {opened("COM1", 1, kNormal), write_event(1, "ABCDEFGHIJ0123456789"), close_event(1)}},
      {"init empty text writes 0 bytes", init(""),
       {opened("COM1", 1, kNormal), write_event(1, ""), close_event(1)}},
      {"init null", init(std::nullopt), {}},
      {"init open fails", init("X"), {opened("COM1", -1, kNormal)}, {{"海信客显初始化创建失败!", 1}}, "COM1",
       library::untouched, fail_open},
      {"init write fails", init("X"),
       {opened("COM1", 1, kNormal), failed(write_event(1, "X")), close_event(1)}, {{"海信客显初始化失败!", 2}},
       "COM1", library::untouched, fail_writes},

      {"settings 0 1 9 with their zero byte", hz(0, 1, 9),
       {opened("COM1", 1, kNormal), write_event(1, bytes({0x1B, 0x73, 0x00})), pause_event(8),
        write_event(1, bytes({0x1F, 0x50, 0x01})), pause_event(8), write_event(1, bytes({0x1F, 0x73, 0x09})),
        close_event(1)}},
      {"settings out of range leave their field out", hz(10, 3, -1),
       {opened("COM1", 1, kNormal), pause_event(8), write_event(1, bytes({0x1F, 0x50, 0x03})), pause_event(8),
        close_event(1)}},
      {"null settings", hz(std::nullopt, std::nullopt, std::nullopt),
       {opened("COM1", 1, kNormal), pause_event(8), pause_event(8), close_event(1)}},
      {"settings open fails silently", hz(1, 2, 3), {opened("COM1", -1, kNormal)}, {}, "COM1", library::untouched,
       fail_open},
  });
}

TEST_F(hisense_vfd_displays, gy1011_through_portset) {
  // A null text still clears and opens the library port but sends nothing.
  const auto gy = [](std::optional<std::string> t) { return [t](n_func& f) { f.pos_f_custdisp_gy1011(t); }; };
  // The library finds no port, opens COM<n>, then sends the 9 bytes.
  const auto opens_and_sends = [](const std::string& port, int n, const std::string& text) {
    // A com_clear that reports failure (false) means the library holds no port. The driver then
    // calls com_open with the port's number, and the library opens COM<n> and writes the 9 bytes
    // itself.
    return std::vector<port_event>{call_event("com_clear", "", {}, false), call_event("com_open", "", {n}),
                                   opened(port, 1, kNormal), call_event("com_sends", text, {}),
                                   write_event(1, text)};
  };
  // Five of these exceed 9 bytes. The expectation keeps the last 9 and drops the first byte,
  // splitting the first character.
  const std::string yuan = "元";
  // The text is trimmed and then right-aligned in 9. For example, "12.5" becomes 5 blanks +
  // "12.5", "0123456789" keeps its last 9 bytes, and "com3" gives com_open 3.
  run({
      {"amount right-aligned in 9", gy("12.5"), opens_and_sends("COM1", 1, "     12.5"), {}, "COM1",
       library::portset_closed},
      {"kept port: no open", gy("12.5"),
       {call_event("com_clear", "", {}), call_event("com_sends", "     12.5", {}), write_event(1, "     12.5")}, {},
       "COM1", library::portset_on_com1},
      {"welcome loses its first digit", gy("0123456789"), opens_and_sends("COM1", 1, "123456789"), {}, "COM1",
       library::portset_closed},
      {"trimmed first", gy("  8.00  "), opens_and_sends("COM1", 1, "     8.00"), {}, "COM1",
       library::portset_closed},
      {"empty", gy(""), opens_and_sends("COM1", 1, blanks(9)), {}, "COM1", library::portset_closed},
      {"blanks only", gy("   "), opens_and_sends("COM1", 1, blanks(9)), {}, "COM1", library::portset_closed},
      {"Chinese cut at the 9-byte limit", gy(yuan + yuan + yuan + yuan + yuan),
       opens_and_sends("COM1", 1, (yuan + yuan + yuan + yuan + yuan).substr(1)), {}, "COM1",
       library::portset_closed},
      {"40000 bytes", gy(kHuge), opens_and_sends("COM1", 1, std::string(9, '7')), {}, "COM1",
       library::portset_closed},
      {"null: clear and open, nothing sent", gy(std::nullopt),
       {call_event("com_clear", "", {}, false), call_event("com_open", "", {1}), opened("COM1", 1, kNormal)}, {},
       "COM1", library::portset_closed},
      {"lower-case port gives its number", gy("1"), opens_and_sends("COM3", 3, blanks(8) + "1"), {}, "com3",
       library::portset_closed},
      {"open fails: message, nothing sent", gy("1"),
       {call_event("com_clear", "", {}, false), call_event("com_open", "", {1}, false)},
       {{"客显GY1011初始化失败！", 2}}, "COM1", library::portset_closed,
       [](win32::port_recorder& r) { r.fail_calls("com_open"); }},
  });
}

TEST_F(hisense_vfd_displays, ic851_through_api_com) {
  // The light value picks a lamp byte. 0, negative and null give no lamp stage, and values above
  // 255 are clamped to 255.
  const auto ic = [](std::optional<std::string> t, std::optional<int16_t> light) {
    return [=](n_func& f) { f.of_displayer_ic851(t, light); };
  };
  // One com_send and what the library puts on its port.
  const auto sent = [](const std::string& text, int count, const std::string& line) {
    // The count argument is the byte count the driver passes to com_send. The write is what
    // api_com puts on its held port, handle 1.
    return std::vector<port_event>{call_event("com_send", text, {count}), write_event(1, line)};
  };
  // The lamp stage makes five rounds of clear, select lamp n, then one zero byte. A final clear
  // and the light byte followed by 0x01 end it. That is 17 sends, and the line makes the 18th.
  const auto lamps = [&](int light_byte) {
    std::vector<port_event> out;
    for (int n = 1; n <= 5; ++n) {
      for (const auto& e : sent(bytes({0x1B, 0x0C}), 2, bytes({0x1B, 0x0C}))) out.push_back(e);
      for (const auto& e : sent(bytes({0x1B, 0x73, n}), 3, bytes({0x1B, 0x73, n}))) out.push_back(e);
      // An empty text with count 1 still puts one zero byte on the port.
      for (const auto& e : sent("", 1, std::string(1, '\0'))) out.push_back(e);
    }
    for (const auto& e : sent(bytes({0x1B, 0x0C}), 2, bytes({0x1B, 0x0C}))) out.push_back(e);
    for (const auto& e : sent(bytes({0x1B, 0x73, light_byte, 0x01}), 4, bytes({0x1B, 0x73, light_byte, 0x01})))
      out.push_back(e);
    return out;
  };
  // The amount is right-aligned in 11 bytes. With the frame bytes the count is 3 + 11 + 1 = 15;
  // for example, "12.50" gets 6 blanks.
  const auto line = [&](const std::string& eleven) { return sent(kQA + eleven + kCR, 15, kQA + eleven + kCR); };
  const auto plus = [](std::vector<port_event> a, const std::vector<port_event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const auto api = library::api_com_on_com1;
  // When every com_send is refused, every send is still made and none of them writes. No message
  // box follows.
  std::vector<port_event> refused;
  for (const auto& e : lamps(3)) {
    if (e.what == port_event::kind::call) refused.push_back(failed(e));
  }
  // The amount line is attempted after the refused lamp sends, with the same 15-byte count.
  refused.push_back(failed(call_event("com_send", kQA + blanks(6) + "12.50" + kCR, {15})));
  run({
      {"no lamp", ic("0.00", 0), line(blanks(7) + "0.00"), {}, "COM1", api},
      {"lamp 3: eighteen sends", ic("12.50", 3), plus(lamps(3), line(blanks(6) + "12.50")), {}, "COM1", api},
      {"lamp 9 not limited", ic("1", 9), plus(lamps(9), line(blanks(10) + "1")), {}, "COM1", api},
      {"lamp 255", ic("1", 255), plus(lamps(255), line(blanks(10) + "1")), {}, "COM1", api},
      {"lamp 300 clamped to 255", ic("1", 300), plus(lamps(255), line(blanks(10) + "1")), {}, "COM1", api},
      {"lamp 32767 clamped to 255", ic("1", 32767), plus(lamps(255), line(blanks(10) + "1")), {}, "COM1", api},
      {"negative lamp: none", ic("1", -32768), line(blanks(10) + "1"), {}, "COM1", api},
      {"null lamp: none", ic("1", std::nullopt), line(blanks(10) + "1"), {}, "COM1", api},
      {"trimmed", ic("  8.00  ", 0), line(blanks(7) + "8.00"), {}, "COM1", api},
      {"last 11 bytes", ic("1234567.890123", 0), line("4567.890123"), {}, "COM1", api},
      {"40000 bytes", ic(kHuge, 0), line(std::string(11, '7')), {}, "COM1", api},
      {"empty", ic("", 0), line(blanks(11)), {}, "COM1", api},
      {"point only", ic(".", 0), line(blanks(10) + "."), {}, "COM1", api},
      {"Chinese cut at the 11-byte limit", ic("一二三四五六", 0), line(std::string("一二三四五六").substr(1)), {},
       "COM1", api},
      {"null text: lamps only", ic(std::nullopt, 2), lamps(2), {}, "COM1", api},
      {"null text, no lamp: nothing", ic(std::nullopt, 0), {}, {}, "COM1", api},
      {"COM6 and lower case pass", ic("1", 0), line(blanks(10) + "1"), {}, "com6", api},
      {"refused sends: all still made, no message", ic("12.50", 3), refused, {}, "COM1", api,
       [](win32::port_recorder& r) { r.fail_calls("com_send"); }},
  });
}

TEST_F(hisense_vfd_displays, two_line_vfd) {
  const auto vfd220 = [](std::optional<std::string> a, std::optional<std::string> b) {
    return [=](n_func& f) { f.pos_f_custdisp_diyvfd220(a, b); };
  };
  const auto wd202 = [](std::optional<std::string> a, std::optional<std::string> b) {
    return [=](n_func& f) { f.pos_f_displayer_wd202(a, b); };
  };
  // The DIY-POS driver opens once, clears with 0x0C, sends one frame per non-null text, and
  // closes. The set-up row instead writes two 3-byte commands and a clear to COM3.
  const auto framed = [](const std::vector<std::string>& writes) {
    std::vector<port_event> out{opened("COM1", 1, kOverlapped)};
    for (const auto& w : writes) out.push_back(write_event(1, w));
    out.push_back(close_event(1));
    return out;
  };
  // A Chinese character followed by a letter. Both drivers send it unchanged.
  const std::string item = "茶A";
  // WD-202 uses a separate open, 100 ms pause and close for each line. An empty or null second
  // text makes no second open. An empty first text still opens, pauses and closes without writing.
  run({
      {"DIY-POS set-up", [](n_func& f) { f.pos_f_custdisp_init_diyvfd220(); },
       {opened("COM3", 1, kOverlapped), write_event(1, bytes({0x02, 0x42, 0x30})),
        write_event(1, bytes({0x02, 0x43, 0x31})), write_event(1, "\x0c"), close_event(1)},
       {}, "COM3"},
      {"DIY-POS welcome: the price on the upper line too", vfd220("WELCOME!", ""),
       framed({"\x0c", kQA + "WELCOME!" + kCR, kQA + kCR})},
      {"DIY-POS Chinese text as given", vfd220(item, "12.50"),
       framed({"\x0c", kQA + item + kCR, kQA + "12.50" + kCR})},
      {"DIY-POS null texts leave their frames out", vfd220(std::nullopt, "3"), framed({"\x0c", kQA + "3" + kCR})},
      {"DIY-POS both null", vfd220(std::nullopt, std::nullopt), framed({"\x0c"})},

      {"WD-202 two lines: close, then reopen", wd202(item, "12.50"),
       {opened("COM1", 1, kOverlapped), write_event(1, kQA + item + kCR), pause_event(100), close_event(1),
        opened("COM1", 2, kOverlapped), write_event(2, kQB + "12.50" + kCR), pause_event(100), close_event(2)}},
      {"WD-202 one piece unchanged", wd202(bytes({0x1B, 0x40, 0x0C}) + "HI", ""),
       {opened("COM1", 1, kOverlapped), write_event(1, bytes({0x1B, 0x40, 0x0C}) + "HI"), pause_event(100),
        close_event(1)}},
      {"WD-202 null second text: one piece", wd202("X", std::nullopt),
       {opened("COM1", 1, kOverlapped), write_event(1, "X"), pause_event(100), close_event(1)}},
      {"WD-202 two empty texts: open, pause, close", wd202("", ""),
       {opened("COM1", 1, kOverlapped), pause_event(100), close_event(1)}},
      {"WD-202 null texts", wd202(std::nullopt, std::nullopt),
       {opened("COM1", 1, kOverlapped), pause_event(100), close_event(1)}},
      {"WD-202 second line only", wd202("", "7"),
       {opened("COM1", 1, kOverlapped), pause_event(100), close_event(1), opened("COM1", 2, kOverlapped),
        write_event(2, kQB + "7" + kCR), pause_event(100), close_event(2)}},
      {"WD-202 open fails: no pause, no second line", wd202("A", "B"), {opened("COM1", -1, kOverlapped)}, {},
       "COM1", library::untouched, [](win32::port_recorder& r) { r.fail_open("COM1"); }},
      {"WD-202 failed writes still pause and send line two", wd202("A", "B"),
       {opened("COM1", 1, kOverlapped), failed(write_event(1, kQA + "A" + kCR)), pause_event(100), close_event(1),
        opened("COM1", 2, kOverlapped), failed(write_event(2, kQB + "B" + kCR)), pause_event(100),
        close_event(2)},
       {}, "COM1", library::untouched, [](win32::port_recorder& r) { r.fail_writes("COM1"); }},
  });
}

TEST_F(hisense_vfd_displays, dsp811_amounts) {
  // DSP-811 right-aligns the amount in 11 places with ';', and a point takes no place. For
  // example, "1,234.00" has 7 places, so it gets 4 fills and reads "1;234.00".
  const auto glky = [](std::optional<std::string> t) { return [t](n_func& f) { f.pos_f_glky_custdisp(t); }; };
  const auto frame = [](const std::string& between) {
    return std::vector<port_event>{opened("COM1", 1, kOverlapped), write_event(1, kQA + between + kCR),
                                   close_event(1)};
  };
  // More than 11 places refuses the text with no open at all: 12 digits, 13 bytes with a point, or
  // six Chinese characters. A null text still sends an empty frame.
  run({
      {"0.00", glky("0.00"), frame(fill(8) + "0.00")},
      {"-3.50", glky("-3.50"), frame(fill(7) + "-3.50")},
      {"comma mapped, point takes no place", glky("1,234.00"), frame(fill(4) + "1;234.00")},
      {"blank inside mapped", glky("12 50"), frame(fill(6) + "12;50")},
      {"trimmed", glky("   7  "), frame(fill(10) + "7")},
      {"11 digits: no fill", glky("12345678901"), frame("12345678901")},
      {"12 digits: refused", glky("123456789012"), {}},
      {"12 bytes with a point: no fill", glky("123456789.12"), frame("123456789.12")},
      {"13 bytes with a point: refused", glky("1234567890.12"), {}},
      {"empty", glky(""), frame(fill(11))},
      {"blanks only", glky("     "), frame(fill(11))},
      {"point only", glky("."), frame(fill(11) + ".")},
      {"Chinese bytes mapped", glky("12元"), frame(fill(7) + "12;;")},
      {"six Chinese characters: 12 bytes, refused", glky("一二三四五六"), {}},
      {"40000 bytes: refused", glky(kHuge), {}},
      {"null: no fill, no amount", glky(std::nullopt), frame("")},
      {"COM6", glky("1"),
       {opened("COM6", 1, kOverlapped), write_event(1, kQA + fill(10) + "1" + kCR), close_event(1)}, {}, "COM6"},
      {"open fails silently", glky("1"), {opened("COM1", -1, kOverlapped)}, {}, "COM1", library::untouched,
       [](win32::port_recorder& r) { r.fail_open("COM1"); }},
  });
}

// A port outside COM1 to COM6 (upper-cased, blanks kept) makes every driver
// do nothing at all: no open, no library call, no pause, no message.
TEST_F(hisense_vfd_displays, ports_outside_com1_to_com6_do_nothing) {
  // One call per driver, with texts and settings the tables above show sending output on COM1.
  const std::vector<std::pair<std::string, std::function<void(n_func&)>>> drivers = {
      {"hkvc108_init", [](n_func& f) { f.of_displayer_hkvc108_init(std::string("X")); }},
      {"hkvc108", [](n_func& f) { f.pos_f_custdisp_hkvc108(std::string("1")); }},
      {"hkvc108_hz", [](n_func& f) { f.pos_f_custdisp_hkvc108_hz(1, 2, 3); }},
      {"gy1011", [](n_func& f) { f.pos_f_custdisp_gy1011(std::string("1")); }},
      {"ic851", [](n_func& f) { f.of_displayer_ic851(std::string("1"), 2); }},
      {"init_diyvfd220", [](n_func& f) { f.pos_f_custdisp_init_diyvfd220(); }},
      {"diyvfd220", [](n_func& f) { f.pos_f_custdisp_diyvfd220(std::string("A"), std::string("1")); }},
      {"wd202", [](n_func& f) { f.pos_f_displayer_wd202(std::string("A"), std::string("B")); }},
      {"glky", [](n_func& f) { f.pos_f_glky_custdisp(std::string("1")); }},
  };
  std::vector<row> rows;
  // The port is upper-cased but not trimmed, so " COM1 " and "COM1 " fall outside the accepted set
  // just like COM7, LPT1 and the empty name.
  for (const std::string port : {"COM7", "COM9", " COM1 ", "COM1 ", "LPT1", "NONE", ""}) {
    // Every row expects no events and no boxes on each port.
    for (const auto& [name, call] : drivers) rows.push_back({name + " on '" + port + "'", call, {}, {}, port});
  }
  run(rows);
}

}  // namespace
