// Framed PD and PD-8000A displays on the recording seam, and the set-up of
// the framed PD displays followed by their drivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decl/globals.h"
#include "tests/pos/display/display_fixture.h"
#include "tests/pos/display/driver_rows.h"

namespace {

using display_test::bytes;
using display_test::bytewise;
using display_test::driver_row;
using display_test::events;
using display_test::joined;
using display_test::nothing;
using display_test::on_port;
using win32::HANDLE;
using win32::pause_event;
using win32::write_event;

// kC1Semicolon, kC1X and kC1C differ only in their fifth byte. Each serves as the second set-up
// frame and the first driver frame of one model, while kB1 is the first set-up frame of every
// model.
const std::string kB1 = bytes({0x04, 0x01, 0x42, 0x31, 0x17});
const std::string kC1Semicolon = bytes({0x04, 0x01, 0x43, 0x31, 0x3B, 0x17});
const std::string kC1X = bytes({0x04, 0x01, 0x43, 0x31, 0x58, 0x17});
const std::string kC1C = bytes({0x04, 0x01, 0x43, 0x31, 0x43, 0x17});
const std::string kPE = bytes({0x04, 0x01, 0x50, 0x45, 0x17});

// Every text frame puts the two-byte header before the text and the closing byte after it, so
// text_frame("") is three bytes.
std::string text_frame(const std::string& text) { return "\x04\x02" + text + "\x17"; }

// The frames of one framed PD driver call on COM1, 10 ms after every byte.
std::function<events(HANDLE)> framed(std::string frames) {
  // The frame string is captured by value, so the builder stays valid inside the row table after
  // framed returns.
  return [frames](HANDLE h) { return on_port("COM1", h, bytewise(h, frames, 10)); };
}

// Set-up frames: each in one write with 10 ms after it.
std::function<events(HANDLE)> set_up(std::string port, std::string second) {
  // Unlike the drivers, the set-up writes each frame whole, with one 10 ms pause after each,
  // inside a single open and close of the given port.
  return [port, second](HANDLE h) {
    return on_port(port, h, {write_event(h, kB1), pause_event(10), write_event(h, second), pause_event(10)});
  };
}

// An empty subclass gives these tests their own suite name on the shared fixture.
class framed_pd : public display_test::display_fixture {};

TEST_F(framed_pd, set_up_frames_by_model_and_port) {
  // Each row's call sets the model and runs the set-up; the port comes from the row through
  // run_rows.
  const auto with_model = [](std::string model) {
    return [model](n_func& f) {
      f.gs_custdisp_type = model;
      f.pos_f_custdisp_init_pd();
    };
  };
  // Only the three exact model names get their own second frame. Any other name, the empty one and
  // a case variant included, sends kB1 twice. The port is upper-cased but not trimmed, and COM7,
  // LPT1, padded, NONE and empty ports give no events at all.
  const std::vector<driver_row> rows = {
      {"PD-5111", "COM1", with_model("亚仿PD-5111"), set_up("COM1", kC1Semicolon)},
      {"PD-5220", "COM1", with_model("亚仿PD-5220"), set_up("COM1", kC1X)},
      {"PD-100C", "COM1", with_model("亚仿PD-100C"), set_up("COM1", kC1C)},
      {"another model repeats the first frame", "COM1", with_model("PD-8000A"), set_up("COM1", kB1)},
      {"no model", "COM1", with_model(""), set_up("COM1", kB1)},
      {"model names are compared exactly", "COM1", with_model("亚仿pd-5220"), set_up("COM1", kB1)},
      {"lower-case port opened upper-cased", "com2", with_model("亚仿PD-5220"), set_up("COM2", kC1X)},
      {"COM6", "COM6", with_model("亚仿PD-5220"), set_up("COM6", kC1X)},
      {"COM7", "COM7", with_model("亚仿PD-5220"), nothing},
      {"LPT1", "LPT1", with_model("亚仿PD-5220"), nothing},
      {"blanks around the port", " COM1 ", with_model("亚仿PD-5220"), nothing},
      {"NONE", "NONE", with_model("亚仿PD-5220"), nothing},
      {"empty port", "", with_model("亚仿PD-5220"), nothing},
  };
  display_test::run_rows(func, *recorder, rows);
}

TEST_F(framed_pd, set_up_leaves_nothing_open_and_marks_a_failed_open) {
  func.gs_custdisp_type = "亚仿PD-5220";
  func.pos_f_custdisp_init_pd();
  // gl_cust_handle is 0 after a set-up whose open succeeded and whose port was closed.
  EXPECT_EQ(func.gl_cust_handle, 0);

  // clear empties only the event list, so the open failure set for COM1 still holds in the next
  // call.
  recorder->fail_open("COM1");
  recorder->clear();
  func.pos_f_custdisp_init_pd();
  EXPECT_EQ(func.gl_cust_handle, -1);
  // A failed open records just the open, with no write or close, and leaves -1 in gl_cust_handle.
  EXPECT_EQ(recorder->events(), events{win32::open_event("COM1", -1, 0x40000000)});

  // LPT1 is refused before any open, so the -1 from the failed run stays.
  func.gs_custdisp = "LPT1";
  func.pos_f_custdisp_init_pd();
  EXPECT_EQ(func.gl_cust_handle, -1) << "a port outside the list leaves the value alone";
}

// The welcome of "亚仿PD-5220": the set-up and then the driver, whose own
// open must succeed and whose bytes must reach the port.
TEST_F(framed_pd, driver_after_set_up_reaches_the_port) {
  func.gs_custdisp_type = "亚仿PD-5220";
  func.pos_f_custdisp_init_pd();
  // The driver makes its own second open of COM1 instead of using the set-up's handle.
  func.pos_f_custdisp_pd5220(std::string("WELCOME!"), std::string(""));

  const auto opens = recorder->events_of(win32::port_event::kind::open);
  ASSERT_EQ(opens.size(), 2u);
  const HANDLE first = opens[0].handle;
  const HANDLE second = opens[1].handle;
  ASSERT_NE(second, -1);
  // The driver's frames start with kC1X again, so COM1 receives kC1X twice in a row.
  const events expected =
      joined({set_up("COM1", kC1X)(first),
              framed(kC1X + text_frame("WELCOME!") + kPE + text_frame("   "))(second)});
  EXPECT_EQ(recorder->events(), expected);
  // bytes_to joins every byte written to COM1 across both opens, whether sent whole or one byte at
  // a time.
  EXPECT_EQ(recorder->bytes_to("COM1"), kB1 + kC1X + kC1X + text_frame("WELCOME!") + kPE + text_frame("   "));
}

TEST_F(framed_pd, reloads_leak_no_handle) {
  func.gs_custdisp_type = "亚仿PD-100C";
  // Three set-up and driver pairs make two opens each, hence 6 opens and 6 closes, none of them
  // failed.
  for (int reload = 0; reload < 3; ++reload) {
    func.pos_f_custdisp_init_pd();
    func.pos_f_custdisp_pd100c(func.appname, std::string(""));
  }
  EXPECT_EQ(recorder->events_of(win32::port_event::kind::open).size(), 6u);
  EXPECT_EQ(recorder->events_of(win32::port_event::kind::close).size(), 6u);
  for (const auto& open : recorder->events_of(win32::port_event::kind::open)) EXPECT_NE(open.handle, -1);
}

// Nothing is held once the set-up has run, so the end of n_func has nothing
// left to close and the port is free for anyone after it.
TEST_F(framed_pd, no_handle_outlives_n_func) {
  {
    n_func other;
    other.gs_custdisp = "COM1";
    other.gs_custdisp_type = "亚仿PD-5111";
    // gfunc points at other only while its set-up runs. It is restored before other is destroyed,
    // so later calls and TearDown see the fixture's func.
    gfunc = &other;
    other.pos_f_custdisp_init_pd();
    gfunc = &func;
  }
  // Equal counts once other is gone mean that each open the set-up made was closed.
  EXPECT_EQ(recorder->events_of(win32::port_event::kind::open).size(),
            recorder->events_of(win32::port_event::kind::close).size());
  recorder->clear();
  func.pos_f_custdisp_pd5111(std::string("1.00"));
  ASSERT_FALSE(recorder->events().empty());
  EXPECT_NE(recorder->events().front().handle, -1) << "the port is free after n_func ended";
}

TEST_F(framed_pd, drivers_send_their_frames_byte_by_byte) {
  // The PD-100C line is the name cut to 18 bytes minus the price length, then a blank, then the
  // price. With "12.50" the name keeps 13 letters (A to M), with no price it keeps 18, with
  // price18 it keeps none, and price20 is sent whole after the blank.
  const std::string name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const std::string price20 = "12345678901234567890";
  const std::string price18 = "123456789012345678";
  // PD-5220 trims both texts, sends kPE, then sends the price after three blanks; a null text or
  // price drops only its own text frame. PD-5111 trims, then sends nothing at all when the length
  // rule fails, and only its command frame when given null.
  const std::vector<driver_row> rows = {
      {"PD-5220 welcome", "COM1", [](n_func& f) { f.pos_f_custdisp_pd5220(std::string("WELCOME!"), std::string("")); },
       framed(kC1X + text_frame("WELCOME!") + kPE + text_frame("   "))},
      {"PD-5220 trims both texts", "COM1",
       [](n_func& f) { f.pos_f_custdisp_pd5220(std::string("  苹果 "), std::string(" 3.50 ")); },
       framed(kC1X + text_frame("苹果") + kPE + text_frame("   3.50"))},
      {"PD-5220 null price leaves its frame out", "COM1",
       [](n_func& f) { f.pos_f_custdisp_pd5220(std::string("A"), std::nullopt); },
       framed(kC1X + text_frame("A") + kPE)},
      {"PD-5220 null text leaves its frame out", "COM1",
       [](n_func& f) { f.pos_f_custdisp_pd5220(std::nullopt, std::string("1")); },
       framed(kC1X + kPE + text_frame("   1"))},
      {"PD-5111 empty", "COM1", [](n_func& f) { f.pos_f_custdisp_pd5111(std::string("")); },
       framed(kC1Semicolon + text_frame(""))},
      {"PD-5111 12 bytes with a point", "COM1", [](n_func& f) { f.pos_f_custdisp_pd5111(std::string(" 123456789.12 ")); },
       framed(kC1Semicolon + text_frame("123456789.12"))},
      {"PD-5111 13 bytes with a point", "COM1",
       [](n_func& f) { f.pos_f_custdisp_pd5111(std::string("1234567890.12")); }, nothing},
      {"PD-5111 12 bytes without a point", "COM1",
       [](n_func& f) { f.pos_f_custdisp_pd5111(std::string("123456789012")); }, nothing},
      {"PD-5111 11 bytes without a point", "COM1",
       [](n_func& f) { f.pos_f_custdisp_pd5111(std::string("12345678901")); },
       framed(kC1Semicolon + text_frame("12345678901"))},
      {"PD-5111 null sends the command frame", "COM1", [](n_func& f) { f.pos_f_custdisp_pd5111(std::nullopt); },
       framed(kC1Semicolon)},
      {"PD-100C name cut to fit the price", "COM1",
       [&](n_func& f) { f.pos_f_custdisp_pd100c(name25, std::string("12.50")); },
       framed(kC1C + text_frame("ABCDEFGHIJKLM 12.50"))},
      {"PD-100C empty price", "COM1", [&](n_func& f) { f.pos_f_custdisp_pd100c(name25, std::string("")); },
       framed(kC1C + text_frame("ABCDEFGHIJKLMNOPQR "))},
      {"PD-100C short name not padded", "COM1",
       [](n_func& f) { f.pos_f_custdisp_pd100c(std::string(" Tea "), std::string(" 3.50 ")); },
       framed(kC1C + text_frame("Tea 3.50"))},
      {"PD-100C price of 18 bytes", "COM1", [&](n_func& f) { f.pos_f_custdisp_pd100c(name25, price18); },
       framed(kC1C + text_frame(" " + price18))},
      {"PD-100C price of 20 bytes: no name, price whole", "COM1",
       [&](n_func& f) { f.pos_f_custdisp_pd100c(name25, price20); }, framed(kC1C + text_frame(" " + price20))},
      {"PD-100C null name", "COM1", [](n_func& f) { f.pos_f_custdisp_pd100c(std::nullopt, std::string("1")); },
       framed(kC1C)},
      {"PD-100C COM7", "COM7", [](n_func& f) { f.pos_f_custdisp_pd100c(std::string("A"), std::string("1")); },
       nothing},
      {"PD-5220 LPT1", "LPT1", [](n_func& f) { f.pos_f_custdisp_pd5220(std::string("A"), std::string("1")); },
       nothing},
  };
  display_test::run_rows(func, *recorder, rows);
}

TEST_F(framed_pd, driver_with_port_held_sends_nothing) {
  // While COM1 cannot be opened, the driver records the failed open and writes nothing.
  recorder->fail_open("COM1");
  func.pos_f_custdisp_pd5220(std::string("A"), std::string("1"));
  EXPECT_EQ(recorder->events(), events{win32::open_event("COM1", -1, 0x40000000)});
}

// The line between US and LF CR, then the price, 10 ms after every byte.
std::function<events(HANDLE)> pd8000a(std::string line, std::string price) {
  // The line is trimmed and cut to 20 bytes. A null text drops the US, the line and LF CR, while a
  // null price keeps them and adds no price bytes.
  return [line, price](HANDLE h) {
    return on_port("COM1", h, bytewise(h, "\x1F" + line + "\x0A\x0D" + price, 10));
  };
}

TEST_F(framed_pd, pd8000a_line_and_price) {
  const std::vector<driver_row> rows = {
      {"welcome", "COM1",
       [](n_func& f) { f.pos_f_displayer_pd8000a(std::string("欢迎使用"), std::string("www.example.com")); },
       pd8000a("欢迎使用", "www.example.com")},
      {"25 bytes cut to 20", "COM1",
       [](n_func& f) { f.pos_f_displayer_pd8000a(std::string("ABCDEFGHIJKLMNOPQRSTUVWXY"), std::string("")); },
       pd8000a("ABCDEFGHIJKLMNOPQRST", "")},
      {"blanks around text and price", "COM1",
       [](n_func& f) { f.pos_f_displayer_pd8000a(std::string("  Tea  "), std::string("  3.50  ")); },
       pd8000a("Tea", "3.50")},
      {"empty text", "COM1", [](n_func& f) { f.pos_f_displayer_pd8000a(std::string(""), std::string("1")); },
       pd8000a("", "1")},
      {"null text: the price alone", "COM1",
       [](n_func& f) { f.pos_f_displayer_pd8000a(std::nullopt, std::string("12")); },
       [](HANDLE h) { return on_port("COM1", h, bytewise(h, "12", 10)); }},
      {"null price: the line alone", "COM1", [](n_func& f) { f.pos_f_displayer_pd8000a(std::string("A"), std::nullopt); },
       pd8000a("A", "")},
      {"COM7", "COM7", [](n_func& f) { f.pos_f_displayer_pd8000a(std::string("A"), std::string("1")); }, nothing},
      {"LPT1", "LPT1", [](n_func& f) { f.pos_f_displayer_pd8000a(std::string("A"), std::string("1")); }, nothing},
  };
  // COM7 and LPT1 are refused before any open, as with the framed drivers.
  display_test::run_rows(func, *recorder, rows);
}

}  // namespace
