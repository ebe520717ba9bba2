// nvo_external_func's own functions and the process walk through gefunc.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "decl/nvo_external_func.h"
#include "platform/win32/local_time.h"

namespace fs = std::filesystem;

namespace {

// The buffer is one byte larger than gethostname may fill, so it stays terminated. The name is cut
// at the first dot, the short form the functions are compared with.
std::string host_name() {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  std::string name(host);
  return name.substr(0, name.find('.'));
}

// The running test binary's file name, read from the /proc link.
std::string own_exe_name() {
  return fs::read_symlink("/proc/self/exe").filename().string();
}

}  // namespace

TEST(decl_functions, computer_and_user_names) {
  nvo_external_func f;
  EXPECT_EQ(f.of_getcomputername(), host_name());
  const std::string user = f.of_getusername();
  EXPECT_FALSE(user.empty());
  EXPECT_EQ(user.find(' '), std::string::npos);

  // As the settings loader calls it: 40 spaces and a length of 40.
  std::string name(40, ' ');
  uint32_t size = 40;
  EXPECT_TRUE(f.getcomputername(name, size));
  EXPECT_EQ(name, host_name());
  // On success, size is rewritten to the length of the name without padding.
  EXPECT_EQ(size, host_name().size());

  // Too short a buffer: nothing written, the spaces stay.
  std::string small(1, ' ');
  size = 1;
  EXPECT_FALSE(f.getcomputername(small, size));
  EXPECT_EQ(small, " ");
}

TEST(decl_functions, of_newdir_creates_once) {
  nvo_external_func f;
  // The process id keeps the folder apart from concurrent runs.
  const fs::path dir = fs::temp_directory_path() / ("xov_newdir_" + std::to_string(getpid()));
  fs::remove_all(dir);
  EXPECT_EQ(f.of_newdir(dir.string()), 1);
  EXPECT_EQ(f.of_newdir(dir.string()), 0);
  // A missing parent is not created, so a nested path gives 0.
  EXPECT_EQ(f.of_newdir((dir / "x" / "y").string()), 0);
  fs::remove_all(dir);
}

TEST(decl_functions, of_settime_drops_fractions_and_reports_refusal) {
  nvo_external_func f;
  timespec got{};
  // The clock setter is replaced so the test never changes the system clock; it records the time
  // it is handed.
  win32::set_clock_setter([&](const timespec& t) {
    got = t;
    return 0;
  });
  const pb::datetime when{pb::date{2026, 12, 14}, pb::time{10, 15, 30, 750000}};
  EXPECT_TRUE(f.of_settime(when));
  std::tm local{};
  localtime_r(&got.tv_sec, &local);
  EXPECT_EQ(local.tm_hour, 10);
  EXPECT_EQ(local.tm_min, 15);
  EXPECT_EQ(local.tm_sec, 30);
  // The fraction of a second is dropped, so the nanoseconds arrive as 0.
  EXPECT_EQ(got.tv_nsec, 0);

  got = {};
  win32::set_clock_setter([&](const timespec&) { return EPERM; });
  EXPECT_FALSE(f.of_settime(when));
  // Restores the default setter for later tests.
  win32::set_clock_setter({});
}

TEST(decl_functions, of_setwindow_keeps_the_earlier_mdi_client) {
  nvo_external_func f;
  auto* w1 = reinterpret_cast<pb::window*>(0x10);
  auto* w2 = reinterpret_cast<pb::window*>(0x20);
  auto* mdi = reinterpret_cast<pb::mdiclient*>(0x30);
  EXPECT_EQ(f.of_setwindow(w1, mdi), 1);
  EXPECT_TRUE(f.ib_mdi);
  // Called without an MDI client, it changes the window and clears ib_mdi, but i_mdi keeps the
  // earlier client.
  EXPECT_EQ(f.of_setwindow(w2), 1);
  EXPECT_FALSE(f.ib_mdi);
  EXPECT_EQ(f.iw_window, w2);
  EXPECT_EQ(f.i_mdi, mdi);
}

TEST(decl_functions, process_walk_finds_this_program) {
  nvo_external_func f;
  const int32_t snap = f.createtoolhelp32snapshot(2, 0);
  ASSERT_NE(snap, -1);
  s_process p;
  // With structsize still 0, the first call fails and leaves the record untouched.
  EXPECT_EQ(f.process32first(static_cast<uint32_t>(snap), p), 0) << "structsize left at 0";
  EXPECT_EQ(p.processid, 0u);
  EXPECT_EQ(p.filename[0], '\0');

  p.structsize = 296;
  int found = 0;
  for (int16_t more = f.process32first(static_cast<uint32_t>(snap), p); more != 0;
       more = f.process32next(static_cast<uint32_t>(snap), p)) {
    // Exactly one entry of the walk must be this process, with its executable name and with the
    // size left as it was set.
    if (p.processid == static_cast<uint32_t>(getpid())) {
      ++found;
      EXPECT_STREQ(p.filename, own_exe_name().c_str());
      EXPECT_EQ(p.structsize, 296u);
    }
  }
  EXPECT_EQ(found, 1);
  f.closehandle(snap);
}
