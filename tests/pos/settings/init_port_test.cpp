// Port set-up: which names are prepared, and the line each path leaves.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/pb/message_box_script.h"
#include "platform/win32/port_map.h"
#include "platform/win32/port_recorder.h"
#include "tests/support/file_text.h"
#include "tests/support/pty.h"
#include "tests/pos/settings/settings_fixture.h"

namespace {

using kind = win32::port_event::kind;
using win32::NOPARITY;
using win32::ODDPARITY;
using win32::ONESTOPBIT;
using init_port = std::string (n_func::*)(const std::string&, int16_t, int16_t, int16_t, int16_t);

class PortSetUp : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    f().gs_printertype = "EPSON TM-U210";
    f().gs_custdisp_type = "NONE";
  }
  pb::scripted_message_boxes boxes_;
};

// The mainboard drawer library stand-in notes each drawer type it is asked
// to initialise (none is configured here) in the layer's log file.
TEST_F(PortSetUp, NameTable) {
  struct {
    std::string port;
    std::string of_result;
    std::string pos_result;
    int drawer_type;  // initmbdrawer's argument; 0: not called
  } cases[] = {
      {"海信370", "海信370", "海信370", 1},
      {"海信9575", "海信9575", "海信9575", 2},
      {"海信460/560", "海信460/560", "海信460/560", 3},
      {"海信563/564/760/761/85610/6921", "海信563/564/760/761/85610/6921", "海信563/564/760/761/85610/6921", 4},
      {"海信563/760", "NONE", "NONE", 0},
      {"桑达CR3001/CR3001A", "桑达CR3001/CR3001A", "NONE", 0},
      {"钱箱驱动文件", "钱箱驱动文件", "NONE", 0},
      {"拍档PT-1110主板驱动", "NONE", "NONE", 0},
      {"LPT1", "LPT1", "LPT1", 0},
      {"lpt2", "LPT2", "LPT2", 0},
      {"LPT3", "NONE", "NONE", 0},
      {"COM7", "NONE", "NONE", 0},
      {"NONE", "NONE", "NONE", 0},
      {"", "NONE", "NONE", 0},
  };
  const std::string log = path("layer.log");
  ASSERT_EQ(setenv("XOV_LOG_FILE", log.c_str(), 1), 0);
  for (const auto& c : cases) {
    std::filesystem::remove(log);
    win32::port_recorder rec;
    EXPECT_EQ(f().of_init_port(c.port, 9600, 8, 0, 0), c.of_result) << c.port;
    EXPECT_EQ(f().pos_f_init_port(c.port, 9600, 8, 0, 0), c.pos_result) << c.port;
    EXPECT_TRUE(rec.events().empty()) << c.port;  // none of them opens a port

    const std::string logged = xov_test::read_text_file(log);
    auto occurrences = [&logged](const std::string& text) {
      size_t n = 0;
      for (size_t at = logged.find(text); at != std::string::npos; at = logged.find(text, at + 1)) ++n;
      return n;
    };
    const size_t calls = c.drawer_type ? 2 : 0;  // once by each function
    EXPECT_EQ(occurrences("mainboard drawer "), calls) << c.port;
    EXPECT_EQ(occurrences("mainboard drawer " + std::to_string(c.drawer_type) + " "), calls) << c.port;
  }
  unsetenv("XOV_LOG_FILE");
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PortSetUp, GeneralPathChangesOnlyTheBaudRate) {
  for (init_port fn : {&n_func::of_init_port, &n_func::pos_f_init_port}) {
    win32::port_recorder rec;
    EXPECT_EQ((f().*fn)("com2", 2400, 7, 2, 2), "COM2");
    ASSERT_EQ(rec.events_of(kind::open).size(), 1u);
    EXPECT_EQ(rec.events_of(kind::open)[0].name, "COM2");
    EXPECT_EQ(rec.events_of(kind::close).size(), 1u);
    EXPECT_EQ(rec.line_of("COM2"), (win32::simulated_line{2400, 8, NOPARITY, ONESTOPBIT}));
  }
}

// api_com.dll is asked first only while the environment record holds a
// type code other than 0; the record is never filled, so by default it is not.
TEST_F(PortSetUp, ApiComOnlyForAnotherEnvironmentType) {
  {
    win32::port_recorder rec;
    EXPECT_EQ(f().of_init_port("COM2", 9600, 8, 0, 0), "COM2");
    EXPECT_EQ(rec.events_of(kind::open).size(), 1u);
  }
  f().sysenv.ostype = pb::OSType::windowsnt;
  {
    win32::port_recorder rec;
    f().of_init_port("COM2", 9600, 8, 0, 0);
    std::vector<win32::port_event> opens = rec.events_of(kind::open);
    ASSERT_GE(opens.size(), 2u);  // the library's own open comes first
    EXPECT_EQ(opens[0].name, "COM2");
    gefunc->com_init(0, 0);  // lets the library close its port again
  }
}

TEST_F(PortSetUp, WincorBa63GetsItsFixedLine) {
  struct {
    std::string model;
    win32::simulated_line line;
  } cases[] = {
      {"WINCOR BA63", {9600, 8, ODDPARITY, ONESTOPBIT}},
      {"wincor ba63", {1200, 8, NOPARITY, ONESTOPBIT}},          // compared as it stands
      {"WINCOR NIXDORF BA63", {1200, 8, NOPARITY, ONESTOPBIT}},  // the general path
  };
  for (const auto& c : cases) {
    f().gs_custdisp_type = c.model;
    win32::port_recorder rec;
    EXPECT_EQ(f().of_init_port("COM3", 1200, 7, 1, 2), "COM3") << c.model;
    EXPECT_EQ(rec.line_of("COM3"), c.line) << c.model;
    EXPECT_EQ(rec.events_of(kind::close).size(), 1u);
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PortSetUp, PortThatCannotBeOpenedGivesNone) {
  for (const char* model : {"NONE", "WINCOR BA63"}) {
    f().gs_custdisp_type = model;
    win32::port_recorder rec;
    rec.fail_open("COM4");
    EXPECT_EQ(f().of_init_port("COM4", 9600, 8, 0, 0), "NONE") << model;
    EXPECT_EQ(f().pos_f_init_port("COM4", 9600, 8, 0, 0), "NONE") << model;
    EXPECT_TRUE(rec.events_of(kind::close).empty());
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

// A device that opens but has no serial line (a pipe): its line can be
// neither read nor set, so both paths give "NONE" and close the port again.
TEST_F(PortSetUp, LineThatCannotBeSetGivesNone) {
  const std::string pipe = path("no_line");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(win32::port_map::set("COM6", pipe));
  for (const char* model : {"NONE", "WINCOR BA63"}) {
    f().gs_custdisp_type = model;
    win32::port_recorder rec(win32::port_recorder::mode::observe);
    EXPECT_EQ(f().of_init_port("COM6", 9600, 8, 0, 0), "NONE") << model;
    EXPECT_EQ(f().pos_f_init_port("COM6", 9600, 8, 0, 0), "NONE") << model;
    std::vector<win32::port_event> opens = rec.events_of(kind::open);
    ASSERT_EQ(opens.size(), 2u) << model;
    EXPECT_NE(opens[0].handle, win32::INVALID_HANDLE_VALUE) << model;
    EXPECT_NE(opens[1].handle, win32::INVALID_HANDLE_VALUE) << model;
    EXPECT_EQ(rec.events_of(kind::close).size(), 2u) << model;
  }
  EXPECT_TRUE(boxes_.shown().empty());
  win32::port_map::clear();
  close(reader);
}

// With an IBM 4614 receipt printer the serial line is set with the mode
// command (9600,n,8,1) whatever the arguments say; pos_f_init_port has no
// such step.
TEST_F(PortSetUp, Ibm4614PrinterSetsTheLineWithTheModeCommand) {
  test_pty pty;
  ASSERT_TRUE(win32::port_map::set("COM1", pty.slave_path()));
  f().gs_printertype = "IBM 4614(SureOne)系列";
  set_line_speed(pty, B2400);

  EXPECT_EQ(f().of_init_port("com1", 4800, 7, 2, 2), "COM1");
  termios line = pty.settings();
  EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));
  EXPECT_EQ(line.c_cflag & (PARENB | PARODD), 0u);
  EXPECT_EQ(line.c_cflag & CSTOPB, 0u);

  EXPECT_EQ(f().pos_f_init_port("com1", 4800, 7, 2, 2), "COM1");
  line = pty.settings();
  EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B4800));
  EXPECT_EQ(line.c_cflag & CSTOPB, 0u);  // only the rate reaches the port
  win32::port_map::clear();
}

TEST_F(PortSetUp, WincorBa63LineOnAPseudoTerminal) {
  test_pty pty;
  ASSERT_TRUE(win32::port_map::set("COM5", pty.slave_path()));
  f().gs_custdisp_type = "WINCOR BA63";
  EXPECT_EQ(f().of_init_port("COM5", 2400, 7, 0, 2), "COM5");
  termios line = pty.settings();
  EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));
  // A pseudo-terminal keeps 8 data bits and drops the parity enable bit;
  // the odd-parity choice and the stop bits stay visible.
  EXPECT_EQ(line.c_cflag & PARODD, static_cast<tcflag_t>(PARODD));
  EXPECT_EQ(line.c_cflag & CSTOPB, 0u);
  win32::port_map::clear();
}

}  // namespace
