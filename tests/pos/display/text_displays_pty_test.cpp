// The port writer and the MBIG-24064G start line on real pseudo-terminals,
// without the recording seam: the bytes arrive exactly as sent.
#include <unistd.h>

#include <filesystem>

#include "decl/globals.h"
#include "platform/pb/profile.h"
#include "platform/win32/port_map.h"
#include "tests/pos/display/display_fixture.h"
#include "tests/support/pty.h"

namespace display_test {
namespace {

// Fixture that points the global function objects at its own pair and gives them a settings file
// named with the process id, so test processes running side by side never share one.
class TextDisplaysOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = (std::filesystem::current_path() / ("text_pty_" + std::to_string(::getpid()) + ".ini")).string();
    func.initfile = settings;
    gfunc = &func;
    gefunc = &ext;
  }
  void TearDown() override {
    gfunc = nullptr;
    gefunc = nullptr;
    // Mappings set by a test are cleared here so they cannot reach the next test; the settings
    // file is removed afterwards.
    win32::port_map::clear();
    std::filesystem::remove(settings);
  }

  n_func func;
  nvo_external_func ext;
  std::string settings;
};

TEST_F(TextDisplaysOnPty, PortWriterBytesArriveExactly) {
  test_pty pty;
  win32::port_map::set("COM2", pty.slave_path());
  pb::SetProfileString(settings, "pos", "print_time", "1");
  func.gs_custdisp = "com2";
  const std::string text = bytes({0x1B, 0x5B, 0x32, 0x4A}) + "合计 12.50\n\r" + bytes({0x08, 0x10, 0x14, 0xFF, 0x7F});
  func.of_custdisp_str(text);
  func.pos_f_custdisp_ibm4610(std::string("9.90"));
  // The writer's bytes arrive unchanged, then the IBM 4610 call adds twenty backspaces, DLE DC4
  // and "9.90" right-aligned in 20 columns (16 blanks plus 4 bytes).
  EXPECT_EQ(pty.read_available(), text + std::string(20, '\x08') + bytes({0x10, 0x14}) + std::string(16, ' ') + "9.90");
}

TEST_F(TextDisplaysOnPty, StartLineReachesAMappedDevice) {
  test_pty pty;
  win32::port_map::set("cdisplay", pty.slave_path());
  func.pos_f_cust_init();
  // The start line arrives as these four bytes on whatever device the name is mapped to.
  EXPECT_EQ(pty.read_available(), bytes({0xFF, 0x07, 0x0D, 0x0A}));
}

}  // namespace
}  // namespace display_test
