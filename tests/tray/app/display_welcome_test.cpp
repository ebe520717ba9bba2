// End to end: the program started from a folder whose settings name a
// customer display and map its port to a pseudo-terminal (section "ports")
// loads its settings as the point-of-sale front end asks it to, and the
// welcome bytes arrive on the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/message_box_script.h"
#include "platform/pb/transaction.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"
#include "tests/platform/pb/sqlite_fixture.h"
#include "tests/support/pty.h"
#include "tests/tray/app/app_in_folder.h"
#include "tray/app/xovreg.h"

namespace {

namespace fs = std::filesystem;

class DisplayWelcome : public app_in_folder {
 protected:
  DisplayWelcome() : app_in_folder("display_welcome_test") {}
  void TearDown() override {
    app_in_folder::TearDown();
    win32::port_map::load_from_settings("");
  }

  // Starts the program from the folder with the display on COM2, which the
  // settings point at the terminal, and loads the settings.
  std::string welcome_bytes(const std::string& model, std::size_t expected_size) {
    std::ofstream(folder_.dir() / "XOVREG.DLL")
        << "[XOVDatabase]\nDBMS=SQLite\nDatabase=pos.db\nLogid=\nLogpass=\nServername=\n"
        << "[pos]\nprintertype=NONE\ncustdisp_type=" << model << "\ncustdisp_port=com2\n"
        << "[ports]\nCOM2=" << pty_.slave_path() << "\n";
    if (!app_.open("")) return "(the program did not start: " + sqlca->SQLErrText + ")";
    gfunc->of_default_global_var();
    return pty_.read_at_least(expected_size);
  }

  test_pty pty_;
};

// A direct write: the reset command in one write, after the line was set to 2400 baud.
TEST_F(DisplayWelcome, DirectWriteModel) {
  EXPECT_EQ(welcome_bytes("CX-D8", 2), "\x1b@");
  const termios line = pty_.settings();
  EXPECT_EQ(cfgetospeed(&line), speed_t{B2400});
  EXPECT_TRUE(boxes_.shown().empty());
}

// Through the port writer: the set-up shows 0.00, the welcome WELCOME, each
// as clear, home and the text right-aligned in 20 bytes.
TEST_F(DisplayWelcome, PortWriterModel) {
  const std::string clear_home = "\x1b[2J\x1b[1;1H";
  const std::string expected =
      clear_home + std::string(16, ' ') + "0.00" + clear_home + std::string(13, ' ') + "WELCOME";
  EXPECT_EQ(welcome_bytes("WINCOR BA63", expected.size()), expected);
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
