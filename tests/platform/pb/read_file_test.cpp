// Reading a whole file never waits: only a regular file is read, and a FIFO,
// a terminal or another device reads as a file that cannot be read, at once.
// Each read runs in a forked child, so that a read that waits for ever fails
// the test instead of hanging it.
#include "platform/pb/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/forked_child.h"
#include "tests/support/pty.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A read or open that waits for ever is what this limit catches, however
// slowly a busy machine runs the forked child.
constexpr std::chrono::seconds kReadLimit = 30s;

struct Case {
  const char* name;
  std::function<fs::path(const fs::path& dir, const test_pty& pty)> make;
  int error;  // errno of the refused opening; 0 for a file that is read
};

class ReadFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = xov_test::make_temp_folder("xov_read_file_");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The case's file in an emptied folder.
  std::string make_fresh(const Case& c);

  fs::path dir_;
  test_pty pty_;
};

const Case kCases[] = {
    {"a regular file",
     [](const fs::path& dir, const test_pty&) {
       std::ofstream(dir / "file", std::ios::binary) << "[pos]\nprinter=COM1\n";
       return dir / "file";
     },
     0},
    {"a link to a regular file",
     [](const fs::path& dir, const test_pty&) {
       std::ofstream(dir / "file", std::ios::binary) << "[pos]\nprinter=COM1\n";
       fs::create_symlink("file", dir / "link");
       return dir / "link";
     },
     0},
    {"a missing file", [](const fs::path& dir, const test_pty&) { return dir / "missing"; }, ENOENT},
    {"a folder",
     [](const fs::path& dir, const test_pty&) {
       fs::create_directory(dir / "folder");
       return dir / "folder";
     },
     EISDIR},
    {"a FIFO without a writer",
     [](const fs::path& dir, const test_pty&) {
       ::mkfifo((dir / "fifo").c_str(), 0600);
       return dir / "fifo";
     },
     EINVAL},
    {"a link to a terminal",
     [](const fs::path& dir, const test_pty& pty) {
       fs::create_symlink(pty.slave_path(), dir / "terminal");
       return dir / "terminal";
     },
     EINVAL},
};

std::string ReadFile::make_fresh(const Case& c) {
  fs::remove_all(dir_);
  fs::create_directory(dir_);
  return c.make(dir_, pty_).string();
}

// The whole content of a regular file; nothing for any other file, at once.
TEST_F(ReadFile, OnlyARegularFileIsReadAndNoneIsWaitedFor) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = make_fresh(c);
    const auto status = xov_test::exit_status_within(kReadLimit, [&] {
      const std::optional<std::string> bytes = pb::read_whole_file(path);
      if (c.error != 0) return bytes ? 1 : 0;
      return bytes == "[pos]\nprinter=COM1\n" ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << (status ? "wrong content" : "still reading after 30 s");
  }
}

// The refusal tells why: the opening's own errno, or EISDIR / EINVAL for a
// file that opens but is not regular.
TEST_F(ReadFile, OpeningForReadingRefusesAnythingButARegularFileWithItsReason) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = make_fresh(c);
    const auto status = xov_test::exit_status_within(kReadLimit, [&] {
      errno = 0;
      const int fd = pb::open_regular_for_reading(path);
      if (fd >= 0) ::close(fd);
      return fd >= 0 ? 0 : errno;
    });
    EXPECT_EQ(status, c.error) << (status ? std::strerror(*status) : "still opening after 30 s");
  }
}

// A file another process keeps replacing (a settings save renames a new
// file over it) is always read whole, old or new, as an open by name would
// read it: the walk's look at the file and the open may meet two files.
TEST_F(ReadFile, AFileAnotherProcessKeepsReplacingIsAlwaysRead) {
  const std::string file = (dir_ / "XOVREG.DLL").string();
  std::ofstream(file) << "[till]\nno=1\n";
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const std::string next = file + ".next";
    for (int i = 0;; ++i) {
      std::ofstream(next) << (i % 2 ? "[till]\nno=1\n" : "[till]\nno=1\n;\n");
      ::rename(next.c_str(), file.c_str());
    }
  }
  int failed_reads = 0;
  for (int i = 0; i < 5000; ++i) failed_reads += pb::read_whole_file(file) ? 0 : 1;
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  EXPECT_EQ(failed_reads, 0);
}

}  // namespace
