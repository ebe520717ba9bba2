// A log line that a full disk cuts short does not glue the next line to its
// stump once there is room again. The log file lives on a small file system
// of its own (a 64 KiB tmpfs mounted in a private mount namespace of a
// forked child), which the child fills; mounting needs root, and the test is
// skipped without it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/layer_log.h"
#include "tests/support/file_text.h"
#include "tests/support/forked_child.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kCannotMount = 77;

// The lines of the log, each without its time; `whole` tells whether every
// line has the form "<yyyy-mm-dd hh:mm:ss> xovreg: <text>".
struct log_lines {
  std::vector<std::string> texts;
  bool whole = true;
};

log_lines lines_of(const std::string& logged) {
  log_lines lines;
  std::istringstream in(logged);
  for (std::string line; std::getline(in, line);) {
    const bool stamped = line.size() >= 28 && line.compare(19, 9, " xovreg: ") == 0;
    lines.whole = lines.whole && stamped;
    lines.texts.push_back(stamped ? line.substr(28) : line);
  }
  return lines;
}

// A private, empty file system of 64 KiB at `folder`, for this process only.
bool mount_small_disk(const fs::path& folder) {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("xov_small_disk", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// Writes to `file` until the disk takes no more.
void fill_disk(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

class LogFullDisk : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = xov_test::make_temp_folder("xov_log_disk_"); }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

// A line longer than the room left on the disk is cut short. Once the disk
// has room again, the next line starts on a line of its own. The holder of
// the log's lock takes the stump back, so that only whole lines stay; a line
// that waited for the lock in vain (another opening holds it) cannot, and
// its stump stays a line of its own.
TEST_F(LogFullDisk, ALineCutShortByAFullDiskIsNotGluedToTheNextLine) {
  struct Case {
    const char* name;
    bool lock_held_elsewhere;
  };
  const Case cases[] = {{"the cut line holds the lock", false}, {"the cut line waited for the lock in vain", true}};
  const std::string cut_text = "a line longer than the room left: " + std::string(6000, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path disk = dir_ / "disk";
    const fs::path copy = dir_ / "copy.log";
    fs::create_directory(disk);
    fs::remove(copy);
    const auto status = xov_test::exit_status_within(30s, [&] {
      if (!mount_small_disk(disk)) return kCannotMount;
      const fs::path log = disk / "xovreg.log";
      ::setenv("XOV_LOG_FILE", log.c_str(), 1);
      const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      ::dup2(quiet, STDERR_FILENO);
      win32::log_line("before the disk filled");
      const int holder = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
      if (c.lock_held_elsewhere && ::flock(holder, LOCK_EX) != 0) return 2;
      fill_disk(disk / "filler");
      win32::log_line(cut_text);
      fs::remove(disk / "filler");
      win32::log_line("after room was made");
      fs::copy_file(log, copy);
      return 0;
    });
    if (status == kCannotMount) GTEST_SKIP() << "no private tmpfs can be mounted here (needs root)";
    ASSERT_EQ(status, 0);

    const log_lines lines = lines_of(xov_test::read_text_file(copy));
    ASSERT_FALSE(lines.texts.empty());
    EXPECT_EQ(lines.texts.front(), "before the disk filled");
    EXPECT_EQ(lines.texts.back(), "after room was made");
    if (c.lock_held_elsewhere) {
      ASSERT_EQ(lines.texts.size(), 3u);
      EXPECT_TRUE(cut_text.starts_with(lines.texts[1])) << "the stump is not a line of its own";
    } else {
      EXPECT_TRUE(lines.whole);
      EXPECT_EQ(lines.texts.size(), 2u);
    }
  }
}

}  // namespace
