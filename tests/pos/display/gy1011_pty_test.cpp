// The GY1011 driver through the real portset stand-in, its port mapped to a
// pseudo-terminal in section "ports" of the settings file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/pb/profile.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"
#include "tests/support/pty.h"
#include "tray/decl/globals.h"
#include "tray/decl/nvo_external_func.h"

namespace {

TEST(Gy1011OnPty, TextsArriveRightAlignedThroughTheKeptPort) {
  test_pty pty;
  const std::string settings =
      (std::filesystem::current_path() / ("gy1011_pty_" + std::to_string(::getpid()) + ".ini")).string();
  ASSERT_EQ(pb::SetProfileString(settings, "ports", "COM2", pty.slave_path()), 1);
  win32::port_map::load_from_settings(settings);

  n_func func;
  nvo_external_func ext;
  gfunc = &func;
  gefunc = &ext;
  func.initfile = settings;
  func.gs_custdisp = "com2";

  // Each text is read before the next call: COM_Clear discards output the
  // line has not taken yet.
  ext.com_open(0);  // the library starts without a port
  std::vector<std::string> arrived;
  for (const char* text : {"12.5", "0123456789", "  8.00  ", "元元元元元"}) {
    func.pos_f_custdisp_gy1011(std::string(text));
    arrived.push_back(pty.read_available());
  }
  const int16_t kept = ext.com_clear();

  ext.com_open(0);
  gfunc = nullptr;
  gefunc = nullptr;
  win32::port_map::load_from_settings("");
  std::filesystem::remove(settings);

  const std::vector<std::string> expected = {"     12.5", "123456789", "     8.00",
                                             std::string("元元元元元").substr(1)};
  EXPECT_EQ(arrived, expected);
  EXPECT_EQ(kept, 1) << "the library keeps its port between calls";
}

}  // namespace
