// A device library that is not there fails only the calls into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "decl/nvo_external_func.h"
#include "platform/win32/library_loader.h"
#include "platform/win32/port_map.h"
#include "tests/support/pty.h"

namespace fs = std::filesystem;

namespace {

// Where the build puts the stand-ins: vendor/ in XOV_BIN_DIR, else in bin/
// beside tests/.
fs::path stand_in_dir() {
  if (const char* bin = std::getenv("XOV_BIN_DIR"); bin != nullptr && *bin != '\0') return fs::path(bin) / "vendor";
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "vendor";
}

// A library folder holding only some of the stand-ins.
class partial_library_dir : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path stand_ins = stand_in_dir();
    dir = fs::temp_directory_path() / ("xov_libs_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* lib : {"libh2p.so", "librunwait.so"}) {
      fs::copy_file(stand_ins / lib, dir / lib, fs::copy_options::overwrite_existing);
    }
    win32::set_library_dirs({dir.string()});
    win32::port_map::set("COM1", pty.slave_path());
  }
  void TearDown() override {
    win32::set_library_dirs({});
    win32::port_map::clear();
    fs::remove_all(dir);
  }
  fs::path dir;
  test_pty pty;
  nvo_external_func gefunc;
};

}  // namespace

TEST(library_names, windows_file_names_map_to_shared_objects) {
  EXPECT_EQ(win32::shared_object_name("api_com.dll"), "libapi_com.so");
  EXPECT_EQ(win32::shared_object_name("XOVPYM.DLL"), "libXOVPYM.so");
  EXPECT_EQ(win32::shared_object_name("h2p"), "libh2p.so");
}

TEST_F(partial_library_dir, missing_libraries_fail_their_calls_and_the_rest_works) {
  EXPECT_FALSE(gefunc.com_init(1, 9600));
  EXPECT_FALSE(gefunc.com_send("A", 1));
  EXPECT_FALSE(gefunc.com_rest());
  EXPECT_EQ(gefunc.com_clear(), 0);
  EXPECT_EQ(gefunc.com_open(1), 0);
  EXPECT_EQ(gefunc.com_sends("x"), 0);
  gefunc.initmbdrawer(1);
  gefunc.openmbdrawer(1);
  std::string code = "  ";
  EXPECT_FALSE(xovpym_hz2py("服务", code, 2));
  EXPECT_EQ(code, "  ");
  EXPECT_EQ(pty.read_available(20), "");

  // The libraries that are there still answer.
  std::string text = "菜";
  gefunc.getpy(text, 3);
  EXPECT_EQ(text, "ca");
  EXPECT_EQ(gefunc.runwait("mode.com COM1 2400,n,8,1", 0), 0);
}

TEST_F(partial_library_dir, a_library_without_the_entry_fails_that_call) {
  // A library of the right file name that lacks the entry.
  fs::copy_file(dir / "libh2p.so", dir / "libapi_com.so");
  EXPECT_FALSE(gefunc.com_init(1, 9600));
  std::string text = "菜";
  gefunc.getpy(text, 3);
  EXPECT_EQ(text, "ca");
}
