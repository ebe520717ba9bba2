// Posiflex, plain text and amount, and DIY-POS displays on the recording seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decl/globals.h"
#include "tests/pos/display/display_fixture.h"
#include "tests/pos/display/driver_rows.h"

namespace {

using display_test::bytes;
using display_test::driver_row;
using display_test::events;
using display_test::nothing;
using display_test::on_port;
using win32::HANDLE;

// One write per piece on `port`, no pauses.
std::function<events(HANDLE)> writes(std::string port, std::vector<std::string> each) {
  // Each call builds the expected events for one driver call: the pieces are written in order on
  // handle `h`, and on_port frames them with the open and close of `port`.
  return [port, each](HANDLE h) { return on_port(port, h, display_test::pieces(h, each)); };
}
// Most rows drive COM1, so this overload fills that port in.
std::function<events(HANDLE)> writes(std::vector<std::string> each) { return writes("COM1", std::move(each)); }

// A negative `n` would wrap to a huge size_t, so callers pass only counts of zero or more.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class posiflex_and_plain : public display_test::display_fixture {};

TEST_F(posiflex_and_plain, posiflex_pieces) {
  // 6 + 7 + 7 + 6 = 26 bytes plus 6 + 8 = 14 more, so the string is exactly 40 bytes: two
  // 20-column halves, each holding a centred word.
  const std::string forty = blanks(6) + "WELCOME" + blanks(7) + blanks(6) + "WELCOME!" + blanks(6);
  const std::vector<driver_row> rows = {
      {"PD-100 welcome", "COM1", [](n_func& f) { f.pos_f_custdisp_posiflex100(std::string("0.00"), 48); },
       writes({bytes({0x15, 0x14, 0x02}), bytes({0x15, 0x02, 0x30, 0x2E, 0x30, 0x30, 0x0D, 0x15, 0x01, 0x30, 0x01})})},
      {"PD-100 code 0 adds no byte", "COM1", [](n_func& f) { f.pos_f_custdisp_posiflex100(std::string("1"), 0); },
       writes({bytes({0x15, 0x14, 0x02}), bytes({0x15, 0x02, 0x31, 0x0D, 0x15, 0x01, 0x01})})},
      {"PD-100 code above 255 clamps", "COM1", [](n_func& f) { f.pos_f_custdisp_posiflex100(std::string(""), 300); },
       writes({bytes({0x15, 0x14, 0x02}), bytes({0x15, 0x02, 0x0D, 0x15, 0x01, 0xFF, 0x01})})},
      {"PD-100 null text: command piece only", "COM1",
       [](n_func& f) { f.pos_f_custdisp_posiflex100(std::nullopt, 48); }, writes({bytes({0x15, 0x14, 0x02})})},
      {"PD2101 welcome: empty price is a write of no bytes", "COM1",
       [](n_func& f) { f.pos_f_custdisp_posiflex2101(std::string("WELCOME!"), std::string("")); },
       writes({bytes({0x0E, 0x0C}), "WELCOME!" + bytes({0x0D, 0x12, 0x0A}), ""})},
      {"PD2101 Chinese text and price unchanged", "COM1",
       [](n_func& f) { f.pos_f_custdisp_posiflex2101(std::string(" 苹果 "), std::string(" 3.50")); },
       writes({bytes({0x0E, 0x0C}), " 苹果 " + bytes({0x0D, 0x12, 0x0A}), " 3.50"})},
      {"PD2101 null price", "COM1", [](n_func& f) { f.pos_f_custdisp_posiflex2101(std::string("A"), std::nullopt); },
       writes({bytes({0x0E, 0x0C}), "A" + bytes({0x0D, 0x12, 0x0A})})},
      {"PD-2200 forty bytes in one write", "COM1", [&](n_func& f) { f.pos_f_custdisp_posiflex2200(forty); },
       writes({bytes({0x0E}), bytes({0x16}), forty})},
      {"PD-7000 welcome", "COM1", [](n_func& f) { f.pos_f_custdisp_posiflex7000(f.appname, std::string(" ")); },
       writes({bytes({0x15}), "Corvane通信服务程序" + bytes({0x10, 0x16, 0x0A}), " "})},
      {"lower-case port", "com2", [](n_func& f) { f.pos_f_custdisp_posiflex2200(std::string("X")); },
       writes("COM2", {bytes({0x0E}), bytes({0x16}), "X"})},
      {"COM7", "COM7", [](n_func& f) { f.pos_f_custdisp_posiflex7000(std::string("A"), std::string("1")); }, nothing},
      {"LPT1", "LPT1", [](n_func& f) { f.pos_f_custdisp_posiflex2101(std::string("A"), std::string("1")); },
       nothing},
      {"NONE", "NONE", [](n_func& f) { f.pos_f_custdisp_posiflex100(std::string("A"), 48); }, nothing},
  };
  // Each row names the port it sets, the driver call and the whole event list expected on a fresh
  // recording. Rows expecting `nothing` check that ports outside the accepted set (COM7, LPT1,
  // NONE) open nothing at all.
  display_test::run_rows(func, *recorder, rows);
}

// pos_f_custdisp: US, then the 20-column line.
std::function<events(HANDLE)> line(std::string text) { return writes({bytes({0x1F}), std::move(text)}); }

// Every expected line is 20 columns. A recognised caption with a colon becomes TOT or CHG, and the
// amount is right-aligned after it: "TOT:" + 11 blanks + "12.50" = 4 + 11 + 5. Without a colon the
// amount is centred, with the odd blank on the right: 7 + "12.50" + 8.
TEST_F(posiflex_and_plain, total_and_change_line) {
  const auto custdisp = [](std::optional<std::string> amount, std::optional<std::string> desc) {
    // The third argument stays empty here; the change row passes "RMB" instead, and the line it
    // expects is the same, so that argument does not show on the line.
    return [amount, desc](n_func& f) { f.pos_f_custdisp(amount, desc, std::string("")); };
  };
  // At 17 bytes, "TOT:" plus this amount is 21 bytes. The row expects all 21, so an over-long
  // amount is neither cut nor padded.
  const std::string amount17 = "12345678901234.50";
  const std::vector<driver_row> rows = {
      {"amount due", "COM1", custdisp("12.50", "应收:"), line("TOT:" + blanks(11) + "12.50")},
      {"amount due, full-width colon, blanks around", "COM1", custdisp("12.50", "  应收：  "),
       line("TOT:" + blanks(11) + "12.50")},
      {"change, full-width colon", "COM1",
       [](n_func& f) { f.pos_f_custdisp(std::string("3.5"), std::string("找零："), std::string("RMB")); },
       line("CHG:" + blanks(13) + "3.5")},
      {"change, ASCII colon and blanks", "COM1", custdisp("3.5", " 找零: "), line("CHG:" + blanks(13) + "3.5")},
      {"caption without colon: centred", "COM1", custdisp("12.50", "应收"), line(blanks(7) + "12.50" + blanks(8))},
      {"welcome", "COM1", custdisp("WELCOME!", ""), line(blanks(6) + "WELCOME!" + blanks(6))},
      {"empty amount with caption", "COM1", custdisp("", "应收:"), line("TOT:" + blanks(16))},
      {"null caption: centred", "COM1", custdisp("AB", std::nullopt), line(blanks(9) + "AB" + blanks(9))},
      {"the amount's own blanks count", "COM1", custdisp(" 1 ", "应收:"), line("TOT:" + blanks(13) + " 1 ")},
      {"17-byte amount not cut", "COM1", custdisp(amount17, "应收:"), line("TOT:" + amount17)},
      {"null amount", "COM1", custdisp(std::nullopt, "应收:"), nothing},
      {"lower-case port", "com4", custdisp("1", "找零:"), writes("COM4", {bytes({0x1F}), "CHG:" + blanks(15) + "1"})},
      {"COM7", "COM7", custdisp("1", "应收:"), nothing},
      {"LPT1", "LPT1", custdisp("1", "应收:"), nothing},
  };
  // Both a full-width and an ASCII colon pick the caption, and blanks around the caption are
  // ignored. Blanks inside the amount count toward the 20 columns.
  display_test::run_rows(func, *recorder, rows);
}

// The 220S rows expect the text trimmed and ended with one terminating byte. Commas and the
// Chinese bytes come out as ';'. ABS keeps its text untouched after a fixed two-byte prefix.
// LanPos6000 trims the text and writes it alone, even when nothing is left.
TEST_F(posiflex_and_plain, amount_220s_abs_and_lanpos6000) {
  const auto s220 = [](std::optional<std::string> text) {
    return [text](n_func& f) { f.pos_f_custdisp_220s(text); };
  };
  const auto lanpos = [](std::optional<std::string> text) {
    return [text](n_func& f) { f.pos_f_displayer_lanpos6000(text); };
  };
  const std::vector<driver_row> rows = {
      {"220S 12.50", "COM1", s220("12.50"), writes({"12.50\x0D"})},
      {"220S -3.00", "COM1", s220("-3.00"), writes({"-3.00\x0D"})},
      {"220S 1,234.50", "COM1", s220("1,234.50"), writes({"1;234.50\x0D"})},
      {"220S trailing blanks", "COM1", s220("12.50  "), writes({"12.50\x0D"})},
      {"220S leading blanks keep every digit", "COM1", s220("  12.50"), writes({"12.50\x0D"})},
      {"220S Chinese bytes", "COM1", s220("5元"), writes({"5;;\x0D"})},
      {"220S empty", "COM1", s220(""), writes({"\x0D"})},
      {"220S blanks only", "COM1", s220("   "), writes({"\x0D"})},
      {"220S null", "COM1", s220(std::nullopt), nothing},
      {"220S COM7", "COM7", s220("1"), nothing},
      {"ABS 12.50", "COM1", [](n_func& f) { f.pos_f_custdisp_abs(std::string("12.50")); },
       writes({bytes({0x0E, 0x0C}), "12.50"})},
      {"ABS text unchanged", "COM1", [](n_func& f) { f.pos_f_custdisp_abs(std::string(" 苹果 ")); },
       writes({bytes({0x0E, 0x0C}), " 苹果 "})},
      {"ABS empty", "COM1", [](n_func& f) { f.pos_f_custdisp_abs(std::string("")); },
       writes({bytes({0x0E, 0x0C}), ""})},
      {"ABS null", "COM1", [](n_func& f) { f.pos_f_custdisp_abs(std::nullopt); }, nothing},
      {"LanPos6000 US 40", "COM1", lanpos(bytes({0x1F, 0x40})), writes({bytes({0x1F, 0x40})})},
      {"LanPos6000 ESC 40", "COM1", lanpos(bytes({0x1B, 0x40})), writes({bytes({0x1B, 0x40})})},
      {"LanPos6000 blanks removed", "COM1", lanpos("  WELCOME!  "), writes({"WELCOME!"})},
      {"LanPos6000 blanks only", "COM1", lanpos("   "), writes({""})},
      {"LanPos6000 null", "COM1", lanpos(std::nullopt), nothing},
      {"LanPos6000 lower-case port", "com4", lanpos("A"), writes("COM4", {"A"})},
      {"LanPos6000 LPT1", "LPT1", lanpos("A"), nothing},
  };
  // None of these rows expect a pause, so these drivers write back to back.
  display_test::run_rows(func, *recorder, rows);
}

// These rows check calls that go through the external library's port rather than a direct open of
// the display port.
class diy_display : public display_test::display_fixture {
 protected:
  void SetUp() override {
    display_fixture::SetUp();
    // Port 1 at 2400 must open exactly one handle. Its value is kept so that `sent` can expect the
    // library's own write on it.
    ASSERT_TRUE(ext.com_init(1, 2400));
    const auto opens = recorder->events_of(win32::port_event::kind::open);
    ASSERT_EQ(opens.size(), 1u);
    library_port = opens.front().handle;
  }
  void TearDown() override {
    // Closing the library's port here keeps its handle from carrying over into the next test's
    // recording.
    ext.com_init(0, 0);  // releases the library's port
    display_fixture::TearDown();
  }

  // The 20 ms pause, the send of 14 and the library's write of the frame.
  events sent(const std::string& frame, bool ok = true) const {
    // Every frame is 12 position bytes plus a 2-byte marker, so the count passed to com_send is
    // 14. The write event is expected only when the send succeeds.
    events out{win32::pause_event(20), win32::call_event("com_send", frame, {14}, ok)};
    if (ok) out.push_back(win32::write_event(library_port, frame));
    return out;
  }

  HANDLE library_port = 0;
};

// ':' fills each unused position on the left, so every frame has 12 positions before the marker.
std::string fills(int n) { return std::string(static_cast<std::size_t>(n), ':'); }
const std::string kTotal = bytes({0xFF, 0x01});
// The two markers hold the same bytes in opposite order. Which one follows depends only on the
// `total` flag.
const std::string kNotTotal = bytes({0x01, 0xFF});

TEST_F(diy_display, position_codes_and_total_marker) {
  struct row {
    std::string name;
    std::optional<std::string> text;
    // A null flag gives the same marker as false, as the "blanks around" row expects.
    std::optional<bool> total;
    std::optional<std::string> frame;  // none: nothing is sent
  };
  // A point takes no position of its own: "12.50" fills 4 positions after 8 fills. Only the first
  // point is folded, so "1.2.3" keeps its second point as a byte. Text needing more than 12
  // positions sends nothing, as does null text.
  const std::vector<row> rows = {
      {"12.50", "12.50", false, fills(8) + bytes({0x31, 0x3D, 0x35, 0x30}) + kNotTotal},
      {"welcome", "", true, fills(12) + kTotal},
      {"0.00", "0.00", true, fills(9) + bytes({0x3B, 0x30, 0x30}) + kTotal},
      {"100", "100", false, fills(9) + "100" + kNotTotal},
      {"-5.00", "-5.00", true, fills(8) + bytes({0x2D, 0x40, 0x30, 0x30}) + kTotal},
      {"point first reads as 0.5", ".5", false, fills(10) + bytes({0x3B, 0x35}) + kNotTotal},
      {"point alone reads as 0.", ".", false, fills(11) + bytes({0x3B}) + kNotTotal},
      {"point last", "12.", false, fills(10) + bytes({0x31, 0x3D}) + kNotTotal},
      {"second point kept", "1.2.3", false, fills(8) + bytes({0x3C, 0x32, 0x2E, 0x33}) + kNotTotal},
      {"11 digits", "12345678901", false, fills(1) + "12345678901" + kNotTotal},
      {"12 bytes with a point", "1234567890.5", false,
       fills(1) + "123456789" + bytes({0x3B, 0x35}) + kNotTotal},
      {"12 bytes with the point first fill every position", ".12345678901", false,
       bytes({0x3B}) + "12345678901" + kNotTotal},
      {"blanks around", "  12.50 ", std::nullopt, fills(8) + bytes({0x31, 0x3D, 0x35, 0x30}) + kNotTotal},
      {"12 digits", "123456789012", true, std::nullopt},
      {"13 bytes with a point", "1234567890.12", true, std::nullopt},
      {"null text", std::nullopt, true, std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Clearing before each call keeps the SetUp open out of the comparison.
    recorder->clear();
    func.pos_f_diy_custdisp(r.text, r.total);
    // A row with no frame expects an empty event list: no pause, no send.
    EXPECT_EQ(recorder->events(), r.frame ? sent(*r.frame) : events{});
  }
  // None of the rows above, including the refused ones, may show a message box.
  EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(diy_display, port_outside_the_list_sends_nothing) {
  // An untrimmed name and an empty string are refused just like ports outside the list.
  for (const char* port : {"LPT1", "COM7", " COM1 ", "NONE", ""}) {
    SCOPED_TRACE(port);
    func.gs_custdisp = port;
    recorder->clear();
    func.pos_f_diy_custdisp(std::string("1"), true);
    EXPECT_EQ(recorder->events(), events{});
  }
  // A lower-case name in the list is accepted, but the frame still goes out through the port
  // opened by com_init, not through COM3.
  func.gs_custdisp = "com3";
  recorder->clear();
  func.pos_f_diy_custdisp(std::string("1"), true);
  EXPECT_EQ(recorder->events(), sent(fills(11) + "1" + kTotal)) << "the library's port is the one of com_init";
}

TEST_F(diy_display, failed_send_shows_the_transfer_message) {
  // With com_send failing, `sent(..., false)` expects no library write.
  recorder->fail_calls("com_send");
  recorder->clear();
  func.pos_f_diy_custdisp(std::string("1"), true);
  EXPECT_EQ(recorder->events(), sent(fills(11) + "1" + kTotal, false));
  ASSERT_EQ(boxes->shown().size(), 1u);
  // The failure box uses the application title and a fixed send-error text.
  EXPECT_EQ(boxes->shown()[0].title, func.apptitle);
  EXPECT_EQ(boxes->shown()[0].text, "客显数据传送错误，建议重新启动。");
}

}  // namespace
