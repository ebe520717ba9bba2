// The GY1011 driver through the real portset stand-in, its port mapped to a
// pseudo-terminal in section "ports" of the settings file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/profile.h"
#include "platform/win32/port_map.h"
#include "pos/n_func.h"
#include "tests/support/pty.h"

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

  // Texts sent one right after the other all arrive, in order: clearing
  // the library's port keeps output the line has not taken yet.
  ext.com_open(0);  // the library starts without a port
  const char* texts[] = {"12.5", "0123456789", "  8.00  ", "元元元元元"};
  for (const char* text : texts) func.pos_f_custdisp_gy1011(std::string(text));
  std::string all_arrived;
  for (int attempt = 0; attempt < 200 && all_arrived.size() < 36; ++attempt) all_arrived += pty.read_available();
  const int16_t kept = ext.com_clear();

  ext.com_open(0);
  gfunc = nullptr;
  gefunc = nullptr;
  win32::port_map::load_from_settings("");
  std::filesystem::remove(settings);

  const std::string expected = "     12.5" "123456789" "     8.00" + std::string("元元元元元").substr(1);
  EXPECT_EQ(all_arrived, expected);
  EXPECT_EQ(kept, 1) << "the library keeps its port between calls";
}

}  // namespace
