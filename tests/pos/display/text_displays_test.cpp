// MBI, port writer, BA63, IBM and DSP-LK822 drivers on the recording seam:
// one row per case, the whole event list compared.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pos/display/display_port.h"
#include "tests/pos/display/display_fixture.h"
#include "tests/pos/display/driver_rows.h"

namespace display_test {
namespace {

using win32::HANDLE;

const std::string kClear = bytes({0x1B, 0x5B, 0x32, 0x4A});
const std::string kHome = bytes({0x1B, 0x5B, 0x31, 0x3B, 0x31, 0x48});
const std::string BS = bytes({0x08});
const std::string CR = bytes({0x0D});
const std::string DC1 = bytes({0x11});
const std::string DLE_DC4 = bytes({0x10, 0x14});

// Blank padding used to build the right-aligned fields in the expected lists.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One call of the port writer: a normal open, each byte in its own write
// followed by the pause (none for 0), the close.
events writer_call(const std::string& port, HANDLE h, const std::string& text, uint32_t ms) {
  // The writer opens with the normal attribute, unlike the MBI driver, whose open carries the
  // overlapped flag.
  events out{win32::open_event(port, h, display_port::kFileAttributeNormal)};
  for (char byte : text) {
    out.push_back(win32::write_event(h, std::string(1, byte)));
    // The pause follows every byte, the last one included, so n bytes at ms give n pauses.
    if (ms != 0) out.push_back(win32::pause_event(ms));
  }
  out.push_back(win32::close_event(h));
  return out;
}

// The pieces with the pause after those marked.
struct piece_pause {
  std::string bytes;
  uint32_t ms;
};
// Each piece is one write, with a pause after it only when its ms is non-zero; there is no open or
// close here, so callers wrap the result with on_port.
events pieces_paused(HANDLE h, std::initializer_list<piece_pause> each) {
  events out;
  for (const auto& p : each) {
    out.push_back(win32::write_event(h, p.bytes));
    if (p.ms != 0) out.push_back(win32::pause_event(p.ms));
  }
  return out;
}

// For calls that open the port more than once: the expected list is written
// with the handles 1, 2, ... for the opens in their order, and compared with
// each number replaced by the handle that open got.
std::function<events(HANDLE)> by_open_order(const win32::port_recorder& recorder,
                                            std::function<events(HANDLE)> numbered) {
  // The recorder is captured by reference and must outlive the returned function; the handle
  // argument is ignored, and the opens are read when the comparison runs, after the call has
  // already opened its ports.
  return [&recorder, numbered](HANDLE) {
    const events opens = recorder.events_of(win32::port_event::kind::open);
    events out = numbered(1);
    for (auto& e : out) {
      // Pauses carry no handle and are left alone, as are numbers outside 1..number of opens. For
      // example, if the second open got handle 7, every expected handle 2 becomes 7.
      const bool numbered_handle = e.what != win32::port_event::kind::pause && e.handle >= 1 &&
                                   static_cast<std::size_t>(e.handle) <= opens.size();
      if (numbered_handle) e.handle = opens[static_cast<std::size_t>(e.handle) - 1].handle;
    }
    return out;
  };
}

class TextDisplays : public display_fixture {};

// ---- MBI-2406G commands ----

TEST_F(TextDisplays, MbiCommandsAreOneFrameEach) {
  // Five characters in ten bytes: the source strings are in a two-byte encoding, and the MBI text
  // is checked byte for byte.
  const std::string five_chinese = "欢迎光临您";
  ASSERT_EQ(five_chinese.size(), 10u);
  // Each row gives a name, the port setting, the call, and the expected events, where nothing
  // means no event at all. A lower-case port is accepted as its upper-case name; COM7, NONE, LPT1,
  // a padded name and an empty one all send nothing.
  const std::vector<driver_row> rows = {
      {"init", "COM1", [](n_func& f) { f.pos_f_mbi_custdisp_init(); },
       [](HANDLE h) { return on_port("COM1", h, pieces(h, {"~B~"})); }},
      {"row 0 column 0", "COM1", [](n_func& f) { f.pos_f_custdisp_line(0, 0); },
       [](HANDLE h) {
         // Row 0 column 0 is the same "~L<row><column>~" frame as the rows below, spelled out in
         // bytes.
         return on_port("COM1", h, pieces(h, {bytes({0x7E, 0x4C, 0x30, 0x30, 0x7E})}));
       }},
      {"row 1 column 12", "COM1", [](n_func& f) { f.pos_f_custdisp_line(1, 12); },
       [](HANDLE h) { return on_port("COM1", h, pieces(h, {"~L112~"})); }},
      {"row 1 column 14", "COM1", [](n_func& f) { f.pos_f_custdisp_line(1, 14); },
       [](HANDLE h) { return on_port("COM1", h, pieces(h, {"~L114~"})); }},
      {"row 2 column 15 become 0", "COM1", [](n_func& f) { f.pos_f_custdisp_line(2, 15); },
       [](HANDLE h) { return on_port("COM1", h, pieces(h, {"~L00~"})); }},
      {"row -1 becomes 0", "COM1", [](n_func& f) { f.pos_f_custdisp_line(-1, 3); },
       [](HANDLE h) { return on_port("COM1", h, pieces(h, {"~L03~"})); }},
      {"extreme row and column", "COM1", [](n_func& f) { f.pos_f_custdisp_line(-32768, 32767); },
       [](HANDLE h) { return on_port("COM1", h, pieces(h, {"~L00~"})); }},
      {"empty text", "COM1", [](n_func& f) { f.pos_f_mbi_custdisp(std::string()); },
       [](HANDLE h) {
         return on_port("COM1", h, pieces(h, {bytes({0x7E, 0x53, 0x7E})}));
       }},
      {"five Chinese characters", "COM1", [&](n_func& f) { f.pos_f_mbi_custdisp(five_chinese); },
       [&](HANDLE h) { return on_port("COM1", h, pieces(h, {"~S" + five_chinese + "~"})); }},
      {"text unchanged, blanks and tilde kept", "COM1", [](n_func& f) { f.pos_f_mbi_custdisp(std::string(" a~b ")); },
       [](HANDLE h) { return on_port("COM1", h, pieces(h, {"~S a~b ~"})); }},
      {"null text", "COM1", [](n_func& f) { f.pos_f_mbi_custdisp(std::nullopt); }, nothing},
      {"lower-case port", "com3", [](n_func& f) { f.pos_f_mbi_custdisp_init(); },
       [](HANDLE h) { return on_port("COM3", h, pieces(h, {"~B~"})); }},
      {"COM7", "COM7", [](n_func& f) { f.pos_f_mbi_custdisp_init(); }, nothing},
      {"NONE", "NONE", [](n_func& f) { f.pos_f_custdisp_line(1, 1); }, nothing},
      {"blanks around the port", " COM1 ", [](n_func& f) { f.pos_f_mbi_custdisp(std::string("A")); }, nothing},
      {"LPT1", "LPT1", [](n_func& f) { f.pos_f_mbi_custdisp(std::string("A")); }, nothing},
      {"empty port", "", [](n_func& f) { f.pos_f_mbi_custdisp_init(); }, nothing},
  };
  // Every row is run against the same function object and recorder.
  run_rows(func, *recorder, rows);
}

TEST_F(TextDisplays, MbiOpenFailureWritesNothing) {
  recorder->fail_open("COM1");
  func.pos_f_mbi_custdisp(std::string("A"));
  // A failed open is recorded with handle -1 and nothing follows it: no write, no close, and no
  // message-box text.
  EXPECT_EQ(recorder->events(), events{win32::open_event("COM1", -1, display_port::kFileFlagOverlapped)});
  EXPECT_TRUE(box_texts().empty());
}

// ---- the port writer ----

TEST_F(TextDisplays, PortWriterSendsByteWiseWithThePrintTimePause) {
  struct row {
    std::string name;
    std::string print_time;  // empty: key absent
    uint32_t pause;
  };
  // Absent, zero, non-numeric, "12ms" and "7.5" give no pause; 1 to 39 are used as they are; 40
  // and -1 both become 8.
  const std::vector<row> rows = {
      {"absent", "", 0},      {"0", "0", 0}, {"39", "39", 39},        {"40", "40", 8},
      {"-1", "-1", 8},        {"1", "1", 1}, {"no number", "abc", 0}, {"digits then letters", "12ms", 0},
      {"fraction", "7.5", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    set_key("pos", "print_time", r.print_time);
    // Clearing per row makes the first recorded event this call's open.
    recorder->clear();
    func.of_custdisp_str(std::string("AB"));
    // The handle is whatever the recorder gave the open, so it is read back rather than assumed.
    const HANDLE h = recorder->events().front().handle;
    EXPECT_EQ(recorder->events(), writer_call("COM1", h, "AB", r.pause));
  }
}

TEST_F(TextDisplays, PortWriterPortsAndTexts) {
  // Every row below expects a 5 ms pause after each byte.
  set_key("pos", "print_time", "5");
  const std::string long_text(40000, 'x');
  // The writer accepts LPT ports, which the MBI driver refuses. A null text still opens and closes
  // the port with no write, a text stops at its first zero byte, and 40,000 bytes give 40,000
  // writes, each followed by a pause.
  const std::vector<driver_row> rows = {
      {"LPT2", "LPT2", [](n_func& f) { f.of_custdisp_str(std::string("A")); },
       [](HANDLE h) { return writer_call("LPT2", h, "A", 5); }},
      {"LPT1", "LPT1", [](n_func& f) { f.of_custdisp_str(std::string("A")); },
       [](HANDLE h) { return writer_call("LPT1", h, "A", 5); }},
      {"lower-case com6", "com6", [](n_func& f) { f.of_custdisp_str(std::string("A")); },
       [](HANDLE h) { return writer_call("COM6", h, "A", 5); }},
      {"COM7", "COM7", [](n_func& f) { f.of_custdisp_str(std::string("A")); }, nothing},
      {"NONE", "NONE", [](n_func& f) { f.of_custdisp_str(std::string("A")); }, nothing},
      {"blanks around the port", " COM1 ", [](n_func& f) { f.of_custdisp_str(std::string("A")); }, nothing},
      {"empty port", "", [](n_func& f) { f.of_custdisp_str(std::string("A")); }, nothing},
      {"one Chinese character", "COM1", [](n_func& f) { f.of_custdisp_str(std::string("中")); },
       [](HANDLE h) { return writer_call("COM1", h, "中", 5); }},
      {"empty text", "COM1", [](n_func& f) { f.of_custdisp_str(std::string()); },
       [](HANDLE h) { return writer_call("COM1", h, "", 5); }},
      {"null text", "COM1", [](n_func& f) { f.of_custdisp_str(std::nullopt); },
       [](HANDLE h) { return writer_call("COM1", h, "", 5); }},
      {"text ends at its zero byte", "COM1", [](n_func& f) { f.of_custdisp_str(std::string("A\0B", 3)); },
       [](HANDLE h) { return writer_call("COM1", h, "A", 5); }},
      {"40,000 bytes", "COM1", [&](n_func& f) { f.of_custdisp_str(long_text); },
       [&](HANDLE h) { return writer_call("COM1", h, long_text, 5); }},
  };
  run_rows(func, *recorder, rows);
}

TEST_F(TextDisplays, PortWriterOpenFailureNeitherWritesNorPauses) {
  set_key("pos", "print_time", "39");
  recorder->fail_open("COM1");
  func.of_custdisp_str(std::string(1000, 'x'));
  EXPECT_EQ(recorder->events(), events{win32::open_event("COM1", -1, display_port::kFileAttributeNormal)});
  // cpu_ms stays at zero: no pause was taken for the 1000 bytes that were never written.
  EXPECT_EQ(recorder->cpu_ms(), 0u);
}

// ---- BA63 through the port writer ----

// The port set-up's own open and close, then the three port-writer calls.
events ba63_events(const std::string& port, HANDLE h, const std::string& text, uint32_t ms) {
  // The set-up open uses h, and the three writer calls use h+1 to h+3; by_open_order turns these
  // numbers into the handles the recorder actually gave.
  return joined({{win32::open_event(port, h, display_port::kFileAttributeNormal), win32::close_event(h)},
                 writer_call(port, h + 1, kClear, ms),
                 writer_call(port, h + 2, kHome, ms),
                 writer_call(port, h + 3, text, ms)});
}

TEST_F(TextDisplays, Ba63ClearsHomesAndShowsTheTextRightAligned) {
  set_key("pos", "print_time", "2");
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // The text is right-aligned in 20 bytes ("0.00" gets 16 blanks), a longer text keeps its last 20
  // bytes, and blanks are kept. A null text sends the clear and home but no text byte. COM9 is
  // refused at set-up, and LPT1 skips the set-up open.
  const std::vector<driver_row> rows = {
      {"0.00", "COM1", [](n_func& f) { f.pos_f_custdisp_ba63(std::string("0.00")); },
       by_open_order(*recorder, [](HANDLE h) { return ba63_events("COM1", h, sp(16) + "0.00", 2); })},
      {"WELCOME", "COM1", [](n_func& f) { f.pos_f_displayer_wincor_ba63(std::string("WELCOME")); },
       by_open_order(*recorder, [](HANDLE h) { return ba63_events("COM1", h, sp(13) + "WELCOME", 2); })},
      {"empty text", "COM1", [](n_func& f) { f.pos_f_custdisp_ba63(std::string()); },
       by_open_order(*recorder, [](HANDLE h) { return ba63_events("COM1", h, sp(20), 2); })},
      {"25 letters keep the last 20", "COM1", [&](n_func& f) { f.pos_f_custdisp_ba63(letters); },
       by_open_order(*recorder, [](HANDLE h) { return ba63_events("COM1", h, "FGHIJKLMNOPQRSTUVWXY", 2); })},
      {"not trimmed", "COM1", [](n_func& f) { f.pos_f_custdisp_ba63(std::string(" 1 ")); },
       by_open_order(*recorder, [](HANDLE h) { return ba63_events("COM1", h, sp(17) + " 1 ", 2); })},
      {"null text", "COM1", [](n_func& f) { f.pos_f_custdisp_ba63(std::nullopt); },
       by_open_order(*recorder, [](HANDLE h) { return ba63_events("COM1", h, "", 2); })},
      {"lower-case port", "com2", [](n_func& f) { f.pos_f_custdisp_ba63(std::string("1")); },
       by_open_order(*recorder, [](HANDLE h) { return ba63_events("COM2", h, sp(19) + "1", 2); })},
      {"COM9: set-up refused, nothing sent", "COM9", [](n_func& f) { f.pos_f_custdisp_ba63(std::string("1")); },
       nothing},
      {"NONE", "NONE", [](n_func& f) { f.pos_f_displayer_wincor_ba63(std::string("1")); }, nothing},
      {"LPT1: no set-up open, sent", "LPT1", [](n_func& f) { f.pos_f_custdisp_ba63(std::string("1")); },
       by_open_order(*recorder,
                     [](HANDLE h) {
                       return joined({writer_call("LPT1", h, kClear, 2), writer_call("LPT1", h + 1, kHome, 2),
                                      writer_call("LPT1", h + 2, sp(19) + "1", 2)});
                     })},
  };
  run_rows(func, *recorder, rows);
}

TEST_F(TextDisplays, Ba63TextFieldIsNeverWiderThan20Bytes) {
  // One byte plus twenty two-byte characters makes 41 bytes, so keeping the last 20 keeps ten
  // whole characters.
  const std::string chinese = "a" + repeated("中", 20);
  func.pos_f_custdisp_ba63(chinese);
  const auto writes = recorder->writes();
  // Writes are byte by byte: 4 for the clear, 6 for the home, and then the 20 bytes of the field,
  // which start at write 10.
  ASSERT_EQ(writes.size(), 4u + 6u + 20u);
  std::string field;
  for (std::size_t i = 10; i < writes.size(); ++i) field += writes[i];
  EXPECT_EQ(field, chinese.substr(chinese.size() - 20));
}

TEST_F(TextDisplays, Ba63LineSettingsFollowTheModel) {
  func.gs_custdisp_type = "WINCOR BA63";
  func.pos_f_displayer_wincor_ba63(std::string("WELCOME"));
  // The WINCOR BA63 model gets odd parity; any other model gets no parity, both at 9600 baud with
  // 8 data bits and one stop bit.
  const win32::simulated_line odd{9600, 8, win32::ODDPARITY, win32::ONESTOPBIT};
  EXPECT_EQ(recorder->line_of("COM1"), odd);

  // Switching to COM2 lets the second line setting be read apart from the first.
  func.gs_custdisp = "COM2";
  func.gs_custdisp_type = "OTHER";
  func.pos_f_custdisp_ba63(std::string("1"));
  EXPECT_EQ(recorder->line_of("COM2"), (win32::simulated_line{9600, 8, win32::NOPARITY, win32::ONESTOPBIT}));
}

// ---- IBM ----

TEST_F(TextDisplays, IbmPosRowsAndRawPieces) {
  const std::string row25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // A full call is DC1, CR, row 1 padded to 20 with a 50 ms pause, DLE DC4, row 2 padded likewise,
  // then CR. An empty row 1 is sent as a single CR, and rows keep their first 20 bytes, where the
  // BA63 keeps its last 20. Bytes 31 and 20, or two empty rows, go out as one write and one pause;
  // a null row, or LPT1, sends nothing.
  const std::vector<driver_row> rows = {
      {"two rows", "COM1", [](n_func& f) { f.of_displayer_ibmpos(std::string("TOTAL"), std::string("12.50")); },
       [](HANDLE h) {
         return on_port(
             "COM1", h,
             pieces_paused(
                 h, {{DC1, 50}, {CR, 0}, {"TOTAL" + sp(15), 50}, {DLE_DC4, 50}, {"12.50" + sp(15), 50}, {CR, 0}}));
       }},
      {"empty row 1 is CR", "COM1", [](n_func& f) { f.of_displayer_ibmpos(std::string(), std::string("12.50")); },
       [](HANDLE h) {
         return on_port(
             "COM1", h,
             pieces_paused(h, {{DC1, 50}, {CR, 0}, {CR, 50}, {DLE_DC4, 50}, {"12.50" + sp(15), 50}, {CR, 0}}));
       }},
      {"rows of 25 bytes keep the first 20", "COM1", [&](n_func& f) { f.of_displayer_ibmpos(row25, row25); },
       [&](HANDLE h) {
         const std::string first20 = row25.substr(0, 20);
         return on_port("COM1", h,
                        pieces_paused(h, {{DC1, 50}, {CR, 0}, {first20, 50}, {DLE_DC4, 50}, {first20, 50}, {CR, 0}}));
       }},
      {"Chinese row cut at 20 bytes", "COM1",
       [](n_func& f) { f.of_displayer_ibmpos(repeated("中", 11), std::string("1")); },
       [](HANDLE h) {
         return on_port(
             "COM1", h,
             pieces_paused(h,
                           {{DC1, 50}, {CR, 0}, {repeated("中", 10), 50}, {DLE_DC4, 50}, {"1" + sp(19), 50}, {CR, 0}}));
       }},
      {"raw byte 31", "COM1", [](n_func& f) { f.of_displayer_ibmpos(bytes({31}), std::string()); },
       [](HANDLE h) {
         return on_port("COM1", h, pieces_paused(h, {{bytes({31}), 50}}));
       }},
      {"both empty: a write of 0 bytes", "COM1", [](n_func& f) { f.of_displayer_ibmpos(std::string(), std::string()); },
       [](HANDLE h) {
         return on_port("COM1", h, pieces_paused(h, {{"", 50}}));
       }},
      {"null row 1", "COM1", [](n_func& f) { f.of_displayer_ibmpos(std::nullopt, std::string("1")); }, nothing},
      {"null row 2", "COM1", [](n_func& f) { f.of_displayer_ibmpos(std::string("1"), std::nullopt); }, nothing},
      {"LPT1", "LPT1", [](n_func& f) { f.of_displayer_ibmpos(std::string("A"), std::string("B")); }, nothing},
      {"com4", "com4", [](n_func& f) { f.of_displayer_ibmpos(bytes({20}), std::string()); },
       [](HANDLE h) {
         return on_port("COM4", h, pieces_paused(h, {{bytes({20}), 50}}));
       }},
  };
  run_rows(func, *recorder, rows);
}

// Twenty port-writer calls of one backspace, then DLE DC4 and the text.
events ibm4610_events(const std::string& port, HANDLE h, const std::string& field, uint32_t ms) {
  // Handles h to h+19 belong to the twenty backspace calls, and h+20 to the final call, for 21
  // opens in all.
  events out;
  for (HANDLE i = 0; i < 20; ++i) {
    const events one = writer_call(port, h + i, BS, ms);
    out.insert(out.end(), one.begin(), one.end());
  }
  const events last = writer_call(port, h + 20, field, ms);
  out.insert(out.end(), last.begin(), last.end());
  return out;
}

TEST_F(TextDisplays, Ibm4610OpensTheWriterTwentyOneTimes) {
  set_key("pos", "print_time", "3");
  // The field is DLE DC4 followed by the text right-aligned in 20 bytes ("12.50" gets 15 blanks).
  // A null text leaves the last call with no bytes but still opened and closed, LPT2 is accepted,
  // and NONE sends nothing.
  const std::vector<driver_row> rows = {
      {"12.50", "COM1", [](n_func& f) { f.pos_f_custdisp_ibm4610(std::string("12.50")); },
       by_open_order(*recorder, [](HANDLE h) { return ibm4610_events("COM1", h, DLE_DC4 + sp(15) + "12.50", 3); })},
      {"25 bytes keep the last 20", "COM1",
       [](n_func& f) { f.pos_f_custdisp_ibm4610(std::string("ABCDEFGHIJKLMNOPQRSTUVWXY")); },
       by_open_order(*recorder,
                     [](HANDLE h) { return ibm4610_events("COM1", h, DLE_DC4 + "FGHIJKLMNOPQRSTUVWXY", 3); })},
      {"null text: the last call writes nothing", "COM1", [](n_func& f) { f.pos_f_custdisp_ibm4610(std::nullopt); },
       by_open_order(*recorder, [](HANDLE h) { return ibm4610_events("COM1", h, "", 3); })},
      {"LPT2", "LPT2", [](n_func& f) { f.pos_f_custdisp_ibm4610(std::string()); },
       by_open_order(*recorder, [](HANDLE h) { return ibm4610_events("LPT2", h, DLE_DC4 + sp(20), 3); })},
      {"NONE", "NONE", [](n_func& f) { f.pos_f_custdisp_ibm4610(std::string("1")); }, nothing},
  };
  run_rows(func, *recorder, rows);
}

// ---- DSP-LK822 ----

TEST_F(TextDisplays, Lk822FourLines) {
  const std::string line1 = bytes({0x1B, 0x6C, 0x48});
  const std::string line2 = bytes({0x1B, 0x6C, 0x01, 0x02});
  const std::string line3 = bytes({0x1B, 0x6C, 0x01, 0x03});
  const std::string line4 = bytes({0x1B, 0x6C, 0x01, 0x04});
  const std::string ff = bytes({0x0C});
  const std::string long_line(100, 'L');
  // The call is one port session with no pauses: a form feed, then each line's command followed by
  // its text. Null texts count as empty, texts are neither padded nor cut, and LPT1 and COM7 send
  // nothing.
  const std::vector<driver_row> rows = {
      {"four texts", "COM2",
       [](n_func& f) {
         f.pos_f_glky_lk822_custdisp(std::string("A"), std::string("B"), std::string("C"), std::string("D"));
       },
       [&](HANDLE h) {
         return on_port("COM2", h, pieces(h, {ff, line1, "A", line2, "B", line3, "C", line4, "D"}));
       }},
      {"four empty texts", "COM1",
       [](n_func& f) { f.pos_f_glky_lk822_custdisp(std::string(), std::string(), std::string(), std::string()); },
       [&](HANDLE h) {
         return on_port("COM1", h, pieces(h, {ff, line1, "", line2, "", line3, "", line4, ""}));
       }},
      {"null texts count as empty", "COM1",
       [](n_func& f) { f.pos_f_glky_lk822_custdisp(std::nullopt, std::string("B"), std::nullopt, std::nullopt); },
       [&](HANDLE h) {
         return on_port("COM1", h, pieces(h, {ff, line1, "", line2, "B", line3, "", line4, ""}));
       }},
      {"Chinese and long text unchanged", "COM1",
       [&](n_func& f) {
         f.pos_f_glky_lk822_custdisp(std::string(" 欢迎 "), long_line, std::string("3"), std::string("4"));
       },
       [&](HANDLE h) {
         return on_port("COM1", h, pieces(h, {ff, line1, " 欢迎 ", line2, long_line, line3, "3", line4, "4"}));
       }},
      {"LPT1", "LPT1", [](n_func& f) { f.pos_f_glky_lk822_custdisp("A", "B", "C", "D"); }, nothing},
      {"COM7", "COM7", [](n_func& f) { f.pos_f_glky_lk822_custdisp("A", "B", "C", "D"); }, nothing},
  };
  run_rows(func, *recorder, rows);
}

}  // namespace
}  // namespace display_test
