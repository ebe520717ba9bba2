/*
 * Exercises the output path shared by header, lines and footer. of_change_printstr encloses runs
 * of Chinese bytes in Chinese-mode codes for six models. of_print then opens the configured port,
 * writes each byte separately with an optional pause read from "print_time", and closes the port.
 * The array form adds a line feed after each element and sends all elements in one port session.
 * For the Windows-driver model, both forms append rows to gds_printfile instead of touching any
 * port. The recorder stands in for the port API and logs opens, writes, pauses and closes in
 * order.
 */
#include "tests/pos/print/receipt_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using print_test::bytes;
using print_test::receipt_fixture;
using win32::close_event;
using win32::open_event;
using win32::pause_event;
using win32::port_event;
using win32::write_event;
using calls = std::vector<std::string>;
using texts = std::vector<std::optional<std::string>>;

constexpr const char* kEpsonTm300 = "Epson TM300兼容针打";
constexpr const char* kWindowsDriver = "使用Windows驱动打印机";

// ---- Chinese-mode codes ------------------------------------------------

struct wrap_case {
  const char* what;
  std::string model;
  std::string text;
  std::string expected;
};

void PrintTo(const wrap_case& c, std::ostream* os) { *os << c.what; }

class ChinesePrintStr : public receipt_fixture, public ::testing::WithParamInterface<wrap_case> {};

// Each run of bytes of 0x80 and above is enclosed by 0x1C 0x26 and 0x1C 0x2E. ASCII between runs
// splits them, so the total case gives two enclosed runs. A trail byte below 0x80, as in "low
// trail byte", stays outside the codes.
TEST_P(ChinesePrintStr, WrapsRunsOfHighBytes) {
  func.gs_printertype = GetParam().model;
  EXPECT_EQ(func.of_change_printstr(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChinesePrintStr,
    ::testing::Values(
        wrap_case{"total", kEpsonTm300, "合计:12元",
                  bytes({0x1C, 0x26, 0xBA, 0xCF, 0xBC, 0xC6, 0x1C, 0x2E, 0x3A, 0x31, 0x32, 0x1C, 0x26, 0xD4,
                         0xAA, 0x1C, 0x2E})},
        wrap_case{"unwrapped model", "IBM 4614(SureOne)系列", "合计:12元", "合计:12元"},
        wrap_case{"low trail byte", kEpsonTm300, "丂", bytes({0x1C, 0x26, 0x81, 0x1C, 0x2E, 0x40})},
        wrap_case{"inside ascii", "Posiflex PP4000", "A中文B",
                  bytes({0x41, 0x1C, 0x26, 0xD6, 0xD0, 0xCE, 0xC4, 0x1C, 0x2E, 0x42})},
        wrap_case{"line feed after Chinese", "TP POS58热敏", "中\n",
                  bytes({0x1C, 0x26, 0xD6, 0xD0, 0x1C, 0x2E, 0x0A})},
        wrap_case{"ascii only", kEpsonTm300, "AB 12\n", "AB 12\n"},
        wrap_case{"empty", kEpsonTm300, "", ""},
        wrap_case{"unknown model", "epson TM300兼容针打", "中", "中"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Matching is exact: an empty name, "NONE" and the Windows-driver model all return the text
// unchanged.
TEST_F(receipt_fixture, ExactlySixModelsPrintChineseInChineseMode) {
  const std::vector<std::string> wrapping = {"Epson TM300兼容针打",   "SEIKO LTP2342兼容热敏",
                                             "TP POS58热敏",          "Posiflex PP4000",
                                             "Epson TM-U200兼容针打(黑标)", "博施-160K热敏并口"};
  const std::vector<std::string> plain = {
      "IBM 4614(SureOne)系列", "IBM 4610-TF7",       "Epson TM-U220",        "Epson TM-88III",
      "TP 100针打",            "北洋BTP-2002CP热敏", "RP-POS58NS-S热敏串口", "RP-POS58NS-P热敏并口",
      "WINCOR TM80 热敏",      "Posiflex PP3000",    "中崎AB-58K热敏",       "通用文本打印机",
      kWindowsDriver,          "NONE",               ""};
  for (const auto& model : wrapping) {
    func.gs_printertype = model;
    EXPECT_EQ(func.of_change_printstr("中"), bytes({0x1C, 0x26, 0xD6, 0xD0, 0x1C, 0x2E})) << model;
  }
  for (const auto& model : plain) {
    func.gs_printertype = model;
    EXPECT_EQ(func.of_change_printstr("中"), "中") << model;
  }
}

// ---- the port path -----------------------------------------------------

TEST_F(receipt_fixture, WritesOneBytePerWriteAndClosesThePort) {
  func.gs_printertype = kEpsonTm300;
  func.of_print(std::string("合计:12元"));

  const auto& events = recorder->events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), open_event("COM1", events.front().handle));
  // A handle of -1 would mean the open failed; the close must use the same handle that the open
  // returned.
  EXPECT_NE(events.front().handle, -1);
  EXPECT_EQ(events.back(), close_event(events.front().handle));
  const std::string expected = bytes({0x1C, 0x26, 0xBA, 0xCF, 0xBC, 0xC6, 0x1C, 0x2E, 0x3A, 0x31, 0x32, 0x1C,
                                      0x26, 0xD4, 0xAA, 0x1C, 0x2E});
  std::vector<std::string> one_byte_writes;
  // One write is expected per byte, including each byte of the wrapped codes.
  for (char c : expected) one_byte_writes.emplace_back(1, c);
  EXPECT_EQ(recorder->writes(), one_byte_writes);
}

TEST_F(receipt_fixture, PortNameIsUpperCasedAndMustBeOneOfTheEight) {
  struct port_case {
    std::string setting;
    std::optional<std::string> opened;
  };
  const std::vector<port_case> cases = {
      {"com2", "COM2"}, {"Lpt1", "LPT1"}, {"COM6", "COM6"}, {"LPT2", "LPT2"}, {"COM7", std::nullopt},
      {"LPT3", std::nullopt}, {"COM1 ", std::nullopt}, {"", std::nullopt}, {"NONE", std::nullopt},
      {"../COM1", std::nullopt}};
  for (const auto& c : cases) {
    recorder->clear();
    func.gs_printer = c.setting;
    // Each setting is tried with both forms. An accepted port therefore sees two opens and
    // receives "x" from the string form, then "y" and a line feed from the array form.
    func.of_print(std::string("x"));
    func.of_print(texts{"y"});
    // A rejected name makes no open attempt at all. This covers a trailing blank, a path, COM7,
    // LPT3, empty and "NONE", while a lower-case name is accepted.
    if (!c.opened) {
      EXPECT_TRUE(recorder->events().empty()) << c.setting;
      continue;
    }
    const auto opens = recorder->events_of(port_event::kind::open);
    ASSERT_EQ(opens.size(), 2u) << c.setting;
    EXPECT_EQ(opens[0].name, *c.opened);
    EXPECT_EQ(recorder->bytes_to(*c.opened), "xy\n");
  }
}

TEST_F(receipt_fixture, PortThatCannotBeOpenedGetsNothing) {
  recorder->fail_open("COM1");
  func.of_print(std::string("abc"));
  func.of_print(texts{"abc"});

  const auto& events = recorder->events();
  // Each form makes one open attempt that returns -1, and then nothing is written or closed.
  ASSERT_EQ(events.size(), 2u);
  for (const auto& event : events) {
    EXPECT_EQ(event.what, port_event::kind::open);
    EXPECT_EQ(event.handle, -1);
  }
}

TEST_F(receipt_fixture, FailedWritesDoNotStopTheRest) {
  recorder->fail_writes("COM1");
  set_pos_key("print_time", "3");
  func.of_print(std::string("ab"));

  const auto writes = recorder->events_of(port_event::kind::write);
  // A failed write does not stop the loop: both bytes are tried, each is followed by the 3 ms
  // pause, and the port is still closed once.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_FALSE(writes[0].ok);
  EXPECT_EQ(recorder->events_of(port_event::kind::pause).size(), 2u);
  EXPECT_EQ(recorder->events_of(port_event::kind::close).size(), 1u);
}

TEST_F(receipt_fixture, PauseAfterEveryByteComesFromPrintTime) {
  struct pause_case {
    std::optional<std::string> print_time;
    std::optional<uint32_t> pause;
  };
  // Values from 1 to 39 pass through as milliseconds, while 40 and negative numbers become 8. 0, a
  // non-number or an absent key mean no pause at all.
  const std::vector<pause_case> cases = {{std::nullopt, std::nullopt}, {"0", std::nullopt}, {"1", 1u},
                                         {"39", 39u},                  {"40", 8u},          {"-5", 8u},
                                         {"-1", 8u},                   {"abc", std::nullopt}};
  for (const auto& c : cases) {
    recorder->clear();
    if (c.print_time) set_pos_key("print_time", *c.print_time);
    func.of_print(std::string("中A"));

    const win32::HANDLE h = recorder->events().front().handle;
    std::vector<port_event> expected = {open_event("COM1", h)};
    // The expected writes contain no Chinese-mode codes, so each raw byte of "中A" is written and
    // followed by its pause.
    for (char byte : std::string("中A")) {
      expected.push_back(write_event(h, std::string(1, byte)));
      if (c.pause) expected.push_back(pause_event(*c.pause));
    }
    expected.push_back(close_event(h));
    EXPECT_EQ(recorder->events(), expected) << c.print_time.value_or("(absent)");
  }
}

TEST_F(receipt_fixture, PrintTimeIsReadAgainOnEveryPortWrite) {
  set_pos_key("print_time", "5");
  func.of_print(std::string("a"));
  set_pos_key("print_time", "7");
  func.of_print(std::string("b"));

  const auto pauses = recorder->events_of(port_event::kind::pause);
  ASSERT_EQ(pauses.size(), 2u);
  // The key is read at each call, not once per object, so the second print picks up 7.
  EXPECT_EQ(pauses[0].ms, 5u);
  EXPECT_EQ(pauses[1].ms, 7u);
}

TEST_F(receipt_fixture, ArrayFormEndsEveryElementWithALineFeed) {
  func.of_print(texts{"A", "B"});
  EXPECT_EQ(port_calls(), (calls{bytes({0x41, 0x0A, 0x42, 0x0A})}));

  recorder->clear();
  func.gs_printertype = kEpsonTm300;
  func.of_print(texts{"中", "B"});
  // Chinese wrapping is applied within each element before its line feed.
  EXPECT_EQ(port_calls(), (calls{bytes({0x1C, 0x26, 0xD6, 0xD0, 0x1C, 0x2E, 0x0A, 0x42, 0x0A})}));
}

TEST_F(receipt_fixture, EmptyAndNullTexts) {
  func.of_print(std::optional<std::string>());  // null: nothing at all
  func.of_print(texts{});                       // empty array: nothing at all
  EXPECT_TRUE(recorder->events().empty());

  func.of_print(std::string());                         // empty: open and close only
  func.of_print(texts{"A", std::nullopt, "B"});         // null element: the block is null
  // Both produce a port session that carries no bytes, each opened and closed.
  EXPECT_EQ(port_calls(), (calls{"", ""}));
  EXPECT_EQ(recorder->events_of(port_event::kind::close).size(), 2u);
}

TEST_F(receipt_fixture, ModelNoneSkipsOnlyTheArrayForm) {
  func.gs_printertype = "NONE";
  func.of_print(texts{"A"});
  EXPECT_TRUE(recorder->events().empty());

  // Only the array form checks for "NONE"; the string form still writes to the default COM1.
  func.of_print(std::string("A"));
  EXPECT_EQ(recorder->bytes_to("COM1"), "A");
}

TEST_F(receipt_fixture, ZeroBytesAndLongTextsGoOutWhole) {
  // The explicit length keeps the embedded zero byte, which must reach the port unchanged.
  const std::string with_zero("\x1cW\x00" "A", 4);
  func.of_print(with_zero);
  EXPECT_EQ(port_calls(), (calls{with_zero}));

  recorder->clear();
  std::string long_text;
  for (int i = 0; long_text.size() < 40000; ++i) long_text += std::to_string(i % 10);
  func.of_print(long_text);
  func.of_print(texts(40000, std::string("x")));
  const auto got = port_calls();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], long_text);
  EXPECT_EQ(got[1].size(), 80000u);
  // 40000 string bytes plus 40000 × 2 array bytes give 120000 writes, one per byte.
  EXPECT_EQ(recorder->events_of(port_event::kind::write).size(), 120000u);
}

// ---- the Windows-driver buffer -----------------------------------------

TEST_F(receipt_fixture, WindowsDriverModelBuffersRowsAndWritesNoPort) {
  func.gs_printertype = kWindowsDriver;
  // The row already in the buffer stays first, and later prints append after it.
  func.gds_printfile->SetItem(func.gds_printfile->InsertRow(0), "print_string", std::string("kept"));
  func.of_print(std::string("one"));
  func.of_print(std::optional<std::string>());
  func.of_print(std::string(""));
  func.of_print(texts{"a", std::nullopt, "中"});

  EXPECT_TRUE(recorder->events().empty());
  // A null single string adds no row. Each array element becomes its own row, with no line feed
  // and no Chinese wrapping, and a null element is kept as a null row.
  EXPECT_EQ(buffer_rows(), (texts{"kept", "one", "", "a", std::nullopt, "中"}));
}

}  // namespace
