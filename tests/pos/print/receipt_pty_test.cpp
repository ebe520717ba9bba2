/*
 * Sends a whole receipt (header, three item lines and footer) through n_func to a pseudo-terminal
 * mapped as COM2, without the recorder, and compares the bytes read back with the full expected
 * stream. The settings file is named with the process id and sets "emptyline" to 2. The globals,
 * the port map and the file are reset before the comparison.
 */
#include "tests/pos/print/receipt_fixture.h"
#include "tests/support/pty.h"

#include "decl/globals.h"
#include "platform/pb/profile.h"
#include "platform/win32/port_map.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using print_test::bytes;
using print_test::sp;

const std::string LF = "\n";
const std::string FS_ON = bytes({0x1C, 0x26});
const std::string FS_OFF = bytes({0x1C, 0x2E});

// A whole receipt on a real pseudo-terminal standing in for the printer on
// COM2, without the recording seam.
TEST(ReceiptOnPty, HeaderLinesAndFooterArriveByteExact) {
  test_pty pty;
  win32::port_map::set("COM2", pty.slave_path());
  const std::string settings =
      (std::filesystem::current_path() / ("receipt_pty_" + std::to_string(::getpid()) + ".ini")).string();
  pb::SetProfileString(settings, "pos", "emptyline", "2");

  n_func func;
  nvo_external_func ext;
  // Both globals point at locals and are cleared below, before those locals go out of scope.
  gfunc = &func;
  gefunc = &ext;
  func.initfile = settings;
  func.gs_printertype = "Epson TM300兼容针打";
  // Lower case is accepted and upper-cased to COM2, which the port map sends to the
  // pseudo-terminal.
  func.gs_printer = "com2";
  func.gi_prt_len = 32;
  func.gs_title = "收银";
  func.gs_header_large = "1";
  func.gs_hz = "1";
  func.gs_footer = "谢谢";
  func.gs_cut = "1";

  func.of_print_header();
  func.of_print(std::string("Tea  12.00"));
  func.of_print(std::string("饭 3.50"));
  func.of_print(std::string("合计:15.50元"));
  func.of_print_footer(true);
  const std::string arrived = pty.read_available();

  gfunc = nullptr;
  gefunc = nullptr;
  win32::port_map::clear();
  std::filesystem::remove(settings);

  // Half of 32 is 16. "收银" counts as four columns, leaving 12 blanks split 6 and 6.
  const std::string header = LF + bytes({27, 33, 33, 28, 33, 12}) + sp(6) + FS_ON + "收银" + FS_OFF + sp(6) + LF +
                             bytes({28, 33, 1, 27, 33, 1});
  // The item lines carry no line feed, so they run together, and each Chinese run is enclosed
  // separately.
  const std::string lines = "Tea  12.00" + FS_ON + "饭" + FS_OFF + " 3.50" + FS_ON + "合计" + FS_OFF + ":15.50" +
                            FS_ON + "元" + FS_OFF;
  // (32 − 4) / 2 = 14 blanks on each side, then the two feeds from "emptyline" before the cut
  // code.
  const std::string footer = LF + sp(14) + FS_ON + "谢谢" + FS_OFF + sp(14) + LF + LF + bytes({0x1B, 0x69}) + LF;
  EXPECT_EQ(arrived, header + lines + footer);
}

}  // namespace
