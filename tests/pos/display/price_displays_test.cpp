// VFD8C and LED price displays with lamps (direct port write), the price
// displays behind api_com.dll and the PD-7220, on the recording seam: each row
// runs one call on a fresh recorder and compares the whole event list (opens
// with flags, writes, pauses, closes, library calls with the library's own
// port output) and the message boxes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/pos/display/display_fixture.h"

namespace {

using display_test::bytes;
using win32::call_event;
using win32::close_event;
using win32::pause_event;
using win32::port_event;
using win32::write_event;
using events = std::vector<port_event>;

// Every direct-write open in the expected lists carries these flags.
constexpr uint32_t kOverlapped = 0x40000000;
const std::string kSendError = "客显数据传送错误，建议重新启动。";
const std::string kCR = "\r";
// This length checks that drivers without a length rule pass very long text on whole.
const std::string kHuge(40000, '7');

// These build the two line frames that the PD-7220 rows use for its caption and its amount; the
// other api_com rows use `upper` alone.
std::string upper(const std::string& text) { return "\x1bQA" + text + kCR; }
std::string lower(const std::string& text) { return "\x1bQB" + text + kCR; }

// This returns a copy with `ok` cleared, for expecting a write or send that the recorder made
// fail.
port_event failed(port_event e) {
  e.ok = false;
  return e;
}

// One call of a direct-write driver: open of `port` (handle 1), writes and
// pauses, close.
events on_port(const std::string& port, events between) {
  // Direct-write drivers are expected to open, write and close within one call, so every expected
  // list is bracketed by one open and one close.
  events out{win32::open_event(port, 1, kOverlapped)};
  out.insert(out.end(), between.begin(), between.end());
  out.push_back(close_event(1));
  return out;
}

// com_send of a frame with its count, then the library's write of the frame.
events sent(const std::string& frame, int64_t count) {
  // The library's write is expected on handle 1 as well. Comparison goes through `renumbered`, so
  // the expectations use small handle numbers.
  return {call_event("com_send", frame, {count}), write_event(1, frame)};
}

events joined(std::initializer_list<events> parts) {
  events out;
  // Parts are appended in the order given, which is the order the calls must happen in.
  for (const events& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct row {
  std::string name;
  std::function<void(n_func&)> call;
  events expected;
  // By default a row expects no message box, drives COM1 and arranges no failure.
  std::vector<std::string> boxes = {};
  std::string port = "COM1";
  std::function<void(win32::port_recorder&)> arrange = {};
};

class price_displays : public display_test::display_fixture {
 protected:
  // api_com.dll holds a port of its own (COM2, so that the direct writes can
  // open COM1); the recorder starts empty.
  void prepare() {
    // Each row starts with a new recorder and a new set of message boxes, so no event or box
    // carries over from the row before.
    boxes.reset();
    recorder.reset();
    recorder = std::make_unique<win32::port_recorder>();
    boxes = std::make_unique<pb::scripted_message_boxes>();
    // The library opens COM2, so COM1 stays free for the direct writes. Clearing afterwards drops
    // that open from the expected list.
    ASSERT_TRUE(ext.com_init(2, 9600));
    recorder->clear();
  }

  void run(const std::vector<row>& rows) {
    for (const row& r : rows) {
      SCOPED_TRACE(r.name);
      prepare();
      // Failures must be arranged before the call, and the port name set just before it.
      if (r.arrange) r.arrange(*recorder);
      func.gs_custdisp = r.port;
      r.call(func);
      EXPECT_EQ(display_test::renumbered(recorder->events()), r.expected);
      EXPECT_EQ(box_texts(), r.boxes);
      // Every box shown, whatever its text, must have the application title and an OK button.
      for (const auto& shown : boxes->shown()) {
        EXPECT_EQ(shown.title, func.apptitle);
        EXPECT_EQ(shown.buttons, pb::OK);
      }
    }
  }

  void TearDown() override {
    // Closing the library's port here keeps it from still being held after the test.
    ext.com_init(0, 0);  // lets go of its port
    display_fixture::TearDown();
  }
};

// Open failure is expected to show as an open event with handle -1 and nothing after it.
const auto fail_open = [](win32::port_recorder& r) { r.fail_open("COM1"); };
const auto fail_writes = [](win32::port_recorder& r) { r.fail_writes("COM1"); };
const auto fail_sends = [](win32::port_recorder& r) { r.fail_calls("com_send"); };

// Every VFD8C frame after a 100 ms pause.
events paced(std::initializer_list<std::string> frames) {
  events out;
  for (const std::string& f : frames) {
    // The pause comes before each frame, the first one included.
    out.push_back(pause_event(100));
    out.push_back(write_event(1, f));
  }
  return out;
}

// The `diy` form paces every frame by 100 ms and trims the port name. The `plain` form writes
// without pauses and refuses an untrimmed name. Phase and currency are sent as decimal text, as
// the rows for 10 and -1 show. A failed write does not stop the remaining frames or the close.
TEST_F(price_displays, vfd8c_five_frames) {
  const auto diy = [](std::optional<std::string> t, int16_t phase, int16_t currency) {
    return [=](n_func& f) { f.of_displayer_diyvfd8c(t, phase, currency); };
  };
  const auto plain = [](std::optional<std::string> t, int16_t phase, int16_t currency) {
    return [=](n_func& f) { f.pos_f_custdisp_diyvfd8c(t, phase, currency); };
  };
  run({
      {"12.50 phase 4 currency 1, 100 ms before each frame",
       diy("12.50", 4, 1),
       on_port("COM1", paced({"\x18", upper("12.50"), "\x1bs4", "\x1f_30", "\x1fs1"}))},
      {"welcome: empty text, 0 and 0",
       diy("", 0, 0),
       on_port("COM1", paced({"\x18", upper(""), "\x1bs0", "\x1f_00", "\x1fs0"}))},
      {"phase 2 and phase 1 share group 1",
       diy("1", 2, 0),
       on_port("COM1", paced({"\x18", upper("1"), "\x1bs2", "\x1f_10", "\x1fs0"}))},
      {"phase 10 and a negative currency as decimal digits",
       diy(" 3 ", 10, -1),
       on_port("COM1", paced({"\x18", upper(" 3 "), "\x1bs10", "\x1f_100", "\x1fs-1"}))},
      {"the port name is trimmed", diy("1", 1, 0),
       on_port("COM1", paced({"\x18", upper("1"), "\x1bs1", "\x1f_10", "\x1fs0"})), {}, " com1 "},
      {"Chinese text keeps its bytes", diy("价格", 0, 0),
       on_port("COM1", paced({"\x18", upper("价格"), "\x1bs0", "\x1f_00", "\x1fs0"}))},
      {"null text", diy(std::nullopt, 0, 0), {}},
      {"COM7", diy("1", 0, 0), {}, {}, "COM7"},
      {"open fails", diy("1", 0, 0), {win32::open_event("COM1", -1, kOverlapped)}, {}, "COM1", fail_open},
      {"failed writes go on to the close", plain("1", 0, 0),
       on_port("COM1", {failed(write_event(1, "\x18")), failed(write_event(1, upper("1"))),
                        failed(write_event(1, "\x1bs0")), failed(write_event(1, "\x1f_00")),
                        failed(write_event(1, "\x1fs0"))}),
       {}, "COM1", fail_writes},

      {"no pauses", plain("12.50", 3, 2),
       on_port("COM1", {write_event(1, "\x18"), write_event(1, upper("12.50")), write_event(1, "\x1bs3"),
                        write_event(1, "\x1f_30"), write_event(1, "\x1fs2")})},
      {"untrimmed port name refused", plain("1", 0, 0), {}, {}, " COM1 "},
      {"lower-case port", plain("", 0, 0),
       {win32::open_event("COM3", 1, kOverlapped), write_event(1, "\x18"), write_event(1, upper("")),
        write_event(1, "\x1bs0"), write_event(1, "\x1f_00"), write_event(1, "\x1fs0"), close_event(1)},
       {}, "com3"},
  });
}

// Text comes first and the lamp after it. CX-D8 accepts only numeric text outside command mode
// (code 5), pauses 100 ms before the lamp, omits the lamp for a negative code, and drops the lamp
// after a failed text write. GY-1008L checks no text, does not pause, and turns a negative code
// into lamp 0. Its command mode is code 9.
TEST_F(price_displays, led_text_then_lamp) {
  const auto cxd8 = [](std::optional<std::string> t, int16_t code) {
    return [=](n_func& f) { f.pos_f_displayer_cxd8(t, code); };
  };
  const auto gy = [](std::optional<std::string> t, int16_t code) {
    return [=](n_func& f) { f.pos_f_displayer_gy1008l(t, code); };
  };
  const auto led8n = [](std::optional<std::string> t, int16_t code) {
    return [=](n_func& f) { f.pos_f_displayer_led8n(t, code); };
  };
  const auto zq = [](std::optional<std::string> t, int16_t code) {
    return [=](n_func& f) { f.pos_f_displayer_zq8dl(t, code); };
  };
  const auto two = [](const std::string& text, const std::string& lamp) {
    return on_port("COM1", {write_event(1, text), write_event(1, lamp)});
  };
  // Command-mode rows expect the text as given, without the upper-line frame and without a lamp.
  const auto one = [](const std::string& text) { return on_port("COM1", {write_event(1, text)}); };
  run({
      {"CX-D8: trimmed amount, lamp 100 ms later", cxd8(" 12.50 ", 2),
       on_port("COM1", {write_event(1, upper("12.50")), pause_event(100), write_event(1, "\x1bs2")})},
      {"CX-D8: ABC with a lamp code is not a number: no open", cxd8("ABC", 1), {}},
      {"CX-D8: ABC in command mode goes out raw", cxd8("ABC", 5), one("ABC")},
      {"CX-D8: welcome ESC @", cxd8("\x1b@", 5), one("\x1b@")},
      {"CX-D8: negative code: no lamp, no pause", cxd8("12.50", -1), one(upper("12.50"))},
      {"CX-D8: lamp 4", cxd8("-3", 4),
       on_port("COM1", {write_event(1, upper("-3")), pause_event(100), write_event(1, "\x1bs4")})},
      {"CX-D8: empty is not a number", cxd8("", 0), {}},
      {"CX-D8: blanks only", cxd8("   ", 0), {}},
      {"CX-D8: a point only", cxd8(".", 0), {}},
      {"CX-D8: Chinese", cxd8("十二", 0), {}},
      {"CX-D8: null", cxd8(std::nullopt, 5), {}},
      {"CX-D8: 40000 digits", cxd8(kHuge, 0),
       on_port("COM1", {write_event(1, upper(kHuge)), pause_event(100), write_event(1, "\x1bs0")})},
      {"CX-D8: failed text write: no lamp", cxd8("1", 2),
       on_port("COM1", {failed(write_event(1, upper("1")))}), {}, "COM1", fail_writes},
      {"CX-D8: open fails", cxd8("1", 2), {win32::open_event("COM1", -1, kOverlapped)}, {}, "COM1", fail_open},
      {"CX-D8: NONE", cxd8("1", 2), {}, {}, "NONE"},
      {"CX-D8: LPT1", cxd8("1", 2), {}, {}, "LPT1"},
      {"CX-D8: empty port", cxd8("1", 2), {}, {}, ""},

      {"GY-1008L: negative code sends lamp 0", gy("1.00", -3), two(upper("1.00"), "\x1bs0")},
      {"GY-1008L: code 9 is command mode", gy("1.00", 9), one("1.00")},
      {"GY-1008L: blanks kept", gy("  5.00", 1), two(upper("  5.00"), "\x1bs1")},
      {"GY-1008L: text not checked", gy("ABC", 4), two(upper("ABC"), "\x1bs4")},
      {"GY-1008L: COM6", gy("1", 0),
       {win32::open_event("COM6", 1, kOverlapped), write_event(1, upper("1")), write_event(1, "\x1bs0"),
        close_event(1)},
       {}, "COM6"},
      {"GY-1008L: COM7", gy("1", 0), {}, {}, "COM7"},
      {"LED8N: code 3", led8n("2.00", 3), two(upper("2.00"), "\x1bs3")},
      {"LED8N: largest code", led8n("2.00", 32767), one("2.00")},
      {"LED8N: smallest code", led8n("2.00", -32768), two(upper("2.00"), "\x1bs0")},
      {"ZQ-8DL: bare lamp digit", zq("8.00", 3), two(upper("8.00"), "3")},
      {"ZQ-8DL: welcome STX B STX", zq("\x02" "B\x02", 5), one("\x02" "B\x02")},
      {"ZQ-8DL: null", zq(std::nullopt, 1), {}},
  });
}

TEST_F(price_displays, api_com_upper_line) {
  const auto pd = [](std::optional<std::string> t) { return [=](n_func& f) { f.pos_f_custdisp_pd(t); }; };
  const auto sunkey = [](std::optional<std::string> t) { return [=](n_func& f) { f.pos_f_sunkey_custdisp(t); }; };
  const auto led314 = [](std::optional<std::string> t) { return [=](n_func& f) { f.pos_f_displayer_314led(t); }; };
  const auto vfd8c = [](std::optional<std::string> t) { return [=](n_func& f) { f.pos_f_custdisp_vfd8c(t); }; };
  // This frame is 14 bytes long, yet the expected count is 11. PD and Sunkey always pass 11,
  // whatever the frame's length.
  const std::string frame = bytes({0x1B, 0x51, 0x41, '1', '2', '3', '4', '5', '6', '7', '.', '8', '9', 0x0D});
  // PD takes up to 11 digits, or 12 bytes with a point. Blanks count toward that limit and are
  // kept in the frame. It accepts COM7 and com8 but not COM9. 314LED trims its text and passes the
  // frame's length, so "8.80" gives 3 + 4 + 1 = 8. VFD8C checks no port. Only PD and 314LED show
  // the send-error box.
  run({
      {"PD: 1234567.89 is a 14-byte frame with the count 11", pd("1234567.89"), sent(frame, 11)},
      {"PD: 11 digits pass", pd("12345678901"), sent(upper("12345678901"), 11)},
      {"PD: 12 digits without a point", pd("123456789012"), {}},
      {"PD: 13 bytes with a point", pd("1234567890.12"), {}},
      {"PD: 12 bytes with a point pass", pd("123456789.12"), sent(upper("123456789.12"), 11)},
      {"PD: empty", pd(""), sent(upper(""), 11)},
      {"PD: the blanks stay in the frame", pd(" 12.34 "), sent(upper(" 12.34 "), 11)},
      {"PD: 40000 bytes", pd(kHuge), {}},
      {"PD: six Chinese characters count 12 bytes", pd("一二三四五六"), {}},
      {"PD: null", pd(std::nullopt), {}},
      {"PD: COM7", pd("1"), sent(upper("1"), 11), {}, "COM7"},
      {"PD: com8", pd("1"), sent(upper("1"), 11), {}, "com8"},
      {"PD: COM9", pd("1"), {}, {}, "COM9"},
      {"PD: NONE", pd("1"), {}, {}, "NONE"},
      {"PD: failed send", pd("1.00"), {failed(call_event("com_send", upper("1.00"), {11}))}, {kSendError}, "COM1",
       fail_sends},

      {"Sunkey: welcome 0.00", sunkey("0.00"), sent(upper("0.00"), 11)},
      {"Sunkey: failed send shows nothing", sunkey("0.00"), {failed(call_event("com_send", upper("0.00"), {11}))},
       {}, "COM1", fail_sends},
      {"Sunkey: COM7", sunkey("1"), {}, {}, "COM7"},
      {"Sunkey: length rule", sunkey("123456789012"), {}},

      {"314LED: trimmed, count the frame's length", led314("  8.80 "), sent(upper("8.80"), 8)},
      {"314LED: no length rule", led314("123456789012345"), sent(upper("123456789012345"), 19)},
      {"314LED: blanks only", led314("   "), sent(upper(""), 4)},
      {"314LED: failed send", led314("1"), {failed(call_event("com_send", upper("1"), {5}))}, {kSendError}, "COM1",
       fail_sends},
      {"314LED: COM7", led314("1"), {}, {}, "COM7"},

      {"VFD8C: no port check", vfd8c(" 1.5"), sent(upper(" 1.5"), 8), {}, "NONE"},
      {"VFD8C: failed send shows nothing", vfd8c("1"), {failed(call_event("com_send", upper("1"), {5}))}, {},
       "COM1", fail_sends},
      {"VFD8C: null", vfd8c(std::nullopt), {}},
  });
}

TEST_F(price_displays, api_com_lamps) {
  const auto chinese = [](int16_t mode) { return [=](n_func& f) { f.pos_f_vfd8c_chinese(mode); }; };
  const auto sunkey = [](int16_t mode, int16_t status) {
    return [=](n_func& f) { f.pos_f_sunkey_chinese(mode, status); };
  };
  // Lamps 1 to 5 off, then the last lamp command.
  const auto lamps = [](const std::string& last) {
    events out;
    for (int lamp = 1; lamp <= 5; ++lamp) {
      // The expected list is rebuilt by joining the previous one with each lamp's clear and set
      // sends, so the order runs lamp 1 through lamp 5.
      out = joined({out, sent(bytes({0x1B, 0x0C}), 11), sent(bytes({0x1B, 0x73, lamp}), 11)});
    }
    // After the five lamps come one more clear and the final command. The Sunkey sends all pass
    // 11, whatever their length.
    return joined({out, sent(bytes({0x1B, 0x0C}), 11), sent(last, 11)});
  };
  // VFD8C always sends lamp 0 first, then the given mode as decimal text, each with the frame's
  // own length as its count. Sunkey clamps mode and status to 0 to 255 and leaves out a byte that
  // ends up 0.
  run({
      {"VFD8C lamps: 3", chinese(3), joined({sent("\x1bs0", 3), sent("\x1bs3", 3)}), {}, "NONE"},
      {"VFD8C lamps: 12 as decimal digits", chinese(12), joined({sent("\x1bs0", 3), sent("\x1bs12", 4)})},
      {"VFD8C lamps: -1", chinese(-1), joined({sent("\x1bs0", 3), sent("\x1bs-1", 4)})},
      {"VFD8C lamps: failed sends shown nowhere", chinese(1),
       {failed(call_event("com_send", "\x1bs0", {3})), failed(call_event("com_send", "\x1bs1", {3}))}, {}, "COM1",
       fail_sends},

      {"Sunkey lamps: lamp 2 state 1", sunkey(2, 1), lamps(bytes({0x1B, 0x73, 0x02, 0x01}))},
      {"Sunkey lamps: state 0 adds nothing", sunkey(2, 0), lamps(bytes({0x1B, 0x73, 0x02}))},
      {"Sunkey lamps: lamp 0 adds nothing", sunkey(0, 1), lamps(bytes({0x1B, 0x73, 0x01}))},
      {"Sunkey lamps: 255 and 255", sunkey(255, 255), lamps(bytes({0x1B, 0x73, 0xFF, 0xFF}))},
      {"Sunkey lamps: above 255 is 255", sunkey(256, 32767), lamps(bytes({0x1B, 0x73, 0xFF, 0xFF}))},
      {"Sunkey lamps: below 0 is 0, left out", sunkey(-1, -32768), lamps(bytes({0x1B, 0x73}))},
      {"Sunkey lamps: COM7", sunkey(1, 1), {}, {}, "COM7"},
      {"Sunkey lamps: failed sends go on", sunkey(1, 1),
       [] {
         // Every one of the 12 sends is still attempted when each fails, and no box is shown.
         events out;
         for (int lamp = 1; lamp <= 5; ++lamp) {
           out.push_back(failed(call_event("com_send", bytes({0x1B, 0x0C}), {11})));
           out.push_back(failed(call_event("com_send", bytes({0x1B, 0x73, lamp}), {11})));
         }
         out.push_back(failed(call_event("com_send", bytes({0x1B, 0x0C}), {11})));
         out.push_back(failed(call_event("com_send", bytes({0x1B, 0x73, 1, 1}), {11})));
         return out;
       }(),
       {}, "COM1", fail_sends},
  });
}

TEST_F(price_displays, pd7220_caption_and_amount) {
  const auto pd7220 = [](std::optional<int16_t> mode, std::optional<std::string> t) {
    return [=](n_func& f) { f.pos_f_custdisp_pd7220(mode, t); };
  };
  // Modes 1 to 4 choose the Price, Sum, Cash and Change captions. Any other mode, or null, sends
  // nothing. An amount over the PD length rule, or null, leaves the caption alone on the upper
  // line. Each failed line shows its own message, so two failures show two boxes.
  run({
      {"Change and 12.50", pd7220(4, "12.50"), joined({sent(upper("Change:"), 11), sent(lower("12.50"), 11)})},
      {"Sum and an empty amount", pd7220(2, ""), joined({sent(upper("Sum:"), 11), sent(lower(""), 11)})},
      {"Price and 12 digits: caption only", pd7220(1, "123456789012"), sent(upper("Price:"), 11)},
      {"Cash keeps the amount's blanks", pd7220(3, " 5 "), joined({sent(upper("Cash:"), 11), sent(lower(" 5 "), 11)})},
      {"null amount: caption only", pd7220(3, std::nullopt), sent(upper("Cash:"), 11)},
      {"mode 0", pd7220(0, "1"), {}},
      {"mode 5", pd7220(5, "1"), {}},
      {"mode -1", pd7220(-1, "1"), {}},
      {"null mode", pd7220(std::nullopt, "1"), {}},
      {"COM8", pd7220(2, "1"), joined({sent(upper("Sum:"), 11), sent(lower("1"), 11)}), {}, "COM8"},
      {"com8", pd7220(2, "1"), joined({sent(upper("Sum:"), 11), sent(lower("1"), 11)}), {}, "com8"},
      {"COM9", pd7220(2, "1"), {}, {}, "COM9"},
      {"both lines fail: two messages", pd7220(1, "2"),
       {failed(call_event("com_send", upper("Price:"), {11})), failed(call_event("com_send", lower("2"), {11}))},
       {kSendError, kSendError}, "COM1", fail_sends},
  });
}

}  // namespace
