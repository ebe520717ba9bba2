// Opening, writing and closing ports through the port map, on pseudo-terminals
// and files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/pb/fd_write.h"
#include "platform/win32/file_port.h"
#include "platform/win32/last_error.h"
#include "platform/win32/port_map.h"
#include "tests/support/pty.h"

namespace fs = std::filesystem;
using namespace win32;

namespace {

// Opens an existing port for writing only. Share 0 is the default, and the tests below treat it as
// an exclusive open. A failed open returns INVALID_HANDLE_VALUE and leaves its reason in
// GetLastError.
HANDLE open_port(const std::string& name, uint32_t share = 0) {
  return CreateFileA(name, GENERIC_WRITE, share, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
}

// Counts as success only when WriteFile succeeds and reports every byte written, so a short write
// is a failure.
bool write_text(HANDLE h, const std::string& bytes) {
  uint32_t written = 0;
  const bool ok = WriteFile(h, bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
  return ok && written == bytes.size();
}

// Maps COM1 to this test's pseudo-terminal before each test and clears the port map afterwards, so
// no name set by one test reaches the next.
class ports : public ::testing::Test {
 protected:
  void SetUp() override { port_map::set("COM1", pty.slave_path()); }
  void TearDown() override { port_map::clear(); }
  test_pty pty;
};

}  // namespace

TEST_F(ports, bytes_arrive_unchanged_on_a_pseudo_terminal) {
  const HANDLE h = open_port("COM1");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_GT(h, 0);
  // A zero byte, a line feed (no CR added) and bytes above 0x7F.
  const std::string bytes("\x1b" "p\x00\x80\x80\nA\r\xb7\xfe", 10);
  EXPECT_TRUE(write_text(h, bytes));
  // The master reads back exactly the ten bytes: the zero byte survives, and no CR is put before
  // the line feed.
  EXPECT_EQ(pty.read_available(), bytes);
  EXPECT_TRUE(CloseHandle(h));
}

TEST_F(ports, share_mode_zero_is_exclusive_until_closed) {
  const HANDLE first = open_port("COM1");
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // A second exclusive open is refused with ERROR_SHARING_VIOLATION while the first handle is
  // open.
  EXPECT_EQ(open_port("COM1"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(open_port("com1", 3), INVALID_HANDLE_VALUE) << "a shared open must not get past an exclusive one";
  ASSERT_TRUE(CloseHandle(first));
  const HANDLE second = open_port("COM1");
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // After the close, a new open succeeds and gets a handle value different from the closed one.
  EXPECT_NE(second, first) << "handles are not reused";
  CloseHandle(second);
}

TEST_F(ports, exclusive_open_holds_against_another_process) {
  const HANDLE h = open_port("COM1");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The child opens the slave directly and tries a non-blocking exclusive flock. It exits 1 if it
  // got the lock and 0 if refused, so exit 0 shows the port's open holds a lock another process
  // sees.
  const pid_t child = fork();
  if (child == 0) {
    const int fd = ::open(pty.slave_path().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    const bool got_it = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    _exit(got_it ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process got the device";
  CloseHandle(h);
}

TEST_F(ports, close_is_refused_for_unknown_and_closed_handles) {
  const HANDLE h = open_port("COM1");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(h));
  // A second close of the same handle fails with ERROR_INVALID_HANDLE, and 0 and
  // INVALID_HANDLE_VALUE are refused too.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(0));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(write_text(h, "x")) << "a closed handle must not write";
}

TEST_F(ports, opens_that_fail) {
  struct row {
    std::string name;
    uint32_t error;
  };
  // COM7 maps to a path that does not exist. Every row must fail with ERROR_FILE_NOT_FOUND: a name
  // that maps to nothing, the empty name, shell characters, a path part and a trailing space.
  port_map::set("COM7", "/nonexistent/xov-no-device");
  for (const row& r : {row{"COM7", ERROR_FILE_NOT_FOUND}, row{"", ERROR_FILE_NOT_FOUND},
                       row{"COM1&touch", ERROR_FILE_NOT_FOUND}, row{"../COM1", ERROR_FILE_NOT_FOUND},
                       row{"NONE", ERROR_FILE_NOT_FOUND}, row{"COM1 ", ERROR_FILE_NOT_FOUND}}) {
    EXPECT_EQ(open_port(r.name), INVALID_HANDLE_VALUE) << r.name;
    EXPECT_EQ(GetLastError(), r.error) << r.name;
  }
  // The failed open of COM7 did not create its mapped path.
  EXPECT_FALSE(fs::exists("/nonexistent/xov-no-device"));
  // Devices are opened, never created.
  EXPECT_EQ(CreateFileA("COM1", GENERIC_WRITE, 0, 0, 2 /* CREATE_ALWAYS */, FILE_ATTRIBUTE_NORMAL, 0),
            INVALID_HANDLE_VALUE);
}

TEST_F(ports, zero_byte_write_is_legal) {
  const HANDLE h = open_port("COM1");
  // Starting at 99 shows WriteFile sets the count to 0 on an empty write.
  uint32_t written = 99;
  EXPECT_TRUE(WriteFile(h, "", 0, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(pty.read_available(20), "");
  CloseHandle(h);
}

TEST_F(ports, a_stalled_device_fails_the_write_instead_of_hanging) {
  // Nobody reads the master: the pty's buffer fills and the write times out.
  pb::set_write_timeout_ms(50);
  const HANDLE h = open_port("COM1");
  const std::string block(1 << 20, 'x');
  uint32_t written = 0;
  EXPECT_FALSE(WriteFile(h, block.data(), static_cast<uint32_t>(block.size()), &written));
  EXPECT_LT(written, block.size());
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  // A receipt goes on one byte per write: on the stalled handle each of them
  // fails at once instead of waiting out another time-out.
  pb::set_write_timeout_ms(2000);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(write_text(h, "x"));
  // Five one-byte writes take under 1000 ms in all, even with a 2000 ms time-out, so the stalled
  // handle fails them without waiting again.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  CloseHandle(h);
  // Sets the write time-out to 10000 ms after the test.
  pb::set_write_timeout_ms(10000);
}

// The [ports] entries replace the defaults for COM2 and MBDRAWER4. COMn and LPTn map to the device
// numbered n-1: com10 gives /dev/ttyS9 and LPT2 gives /dev/lp1. Names match whatever their case.
// An unlisted drawer, COM0 and a name with extra characters resolve to nothing.
TEST(port_map_names, defaults_overrides_and_settings_file) {
  const fs::path ini = fs::temp_directory_path() / ("xov_ports_" + std::to_string(getpid()) + ".ini");
  std::ofstream(ini) << "[pos]\nprinter=COM1\n[ports]\nCOM2=/dev/serial/by-id/usb-x\nMBDRAWER4=/dev/ttyUSB1\n";
  port_map::load_from_settings(ini.string());
  EXPECT_EQ(port_map::resolve("COM1"), "/dev/ttyS0");
  EXPECT_EQ(port_map::resolve("com10"), "/dev/ttyS9");
  EXPECT_EQ(port_map::resolve("LPT2"), "/dev/lp1");
  EXPECT_EQ(port_map::resolve("COM2"), "/dev/serial/by-id/usb-x");
  EXPECT_EQ(port_map::resolve("mbdrawer4"), "/dev/ttyUSB1");
  EXPECT_EQ(port_map::resolve("MBDRAWER3"), std::nullopt);
  EXPECT_EQ(port_map::resolve("COM0"), std::nullopt);
  EXPECT_EQ(port_map::resolve("COM1;ls"), std::nullopt);
  // A name set by the program wins over the settings file. A name with a space is refused.
  EXPECT_TRUE(port_map::set("COM2", "/tmp/x"));
  EXPECT_EQ(port_map::resolve("COM2"), "/tmp/x") << "a name set by the program comes first";
  EXPECT_FALSE(port_map::set("COM 2", "/tmp/x"));
  port_map::clear();
  port_map::load_from_settings("");
  fs::remove(ini);
}

// Two separate opens write "ab" and then "cd", and the file ends up holding "abcd", so an open
// adds to the file instead of emptying it.
TEST(file_ports, a_file_standing_in_for_a_device_collects_every_write) {
  const fs::path file = fs::temp_directory_path() / ("xov_lpt_" + std::to_string(getpid()));
  std::ofstream(file).close();
  port_map::set("LPT1", file.string());
  for (const char* text : {"ab", "cd"}) {
    const HANDLE h = CreateFileA("LPT1", GENERIC_WRITE, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(write_text(h, text));
    CloseHandle(h);
  }
  std::ifstream in(file);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "abcd");
  port_map::clear();
  fs::remove(file);
}
