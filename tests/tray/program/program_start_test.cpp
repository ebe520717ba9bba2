// The built program started as a service would start it: no display, no
// Qt platform chosen, nothing else in its environment.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/platform/pb/sqlite_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program's exit status once it has ended within `limit`, else nullopt
// (it is still running).
std::optional<int> wait_for_end(pid_t pid, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

TEST(ProgramStart, WithoutDisplayItRunsOffScreen) {
  xov_test::sqlite_folder folder("program_start_test");
  ASSERT_TRUE(folder.ok());
  std::ofstream(folder.dir() / "XOVREG.DLL") << "[XOVSOFT]\nvername=demo\nversions=1.0\n\n"
                                                "[XOVDatabase]\nDBMS=SQLite\nDatabase=pos.db\n\n"
                                                "[pos]\nprintertype=NONE\ncustdisp_type=NONE\ndrawer=NONE\n";
  const std::string program = std::string(std::getenv("XOV_BIN_DIR")) + "/xovreg";
  const std::string home = "HOME=" + folder.dir().string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  char* envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(home.c_str()), nullptr};
  const fs::path previous = fs::current_path();
  fs::current_path(folder.dir());
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp);
  fs::current_path(previous);
  ASSERT_EQ(spawned, 0);

  std::optional<int> status = wait_for_end(pid, 3s);
  if (!status) {  // running (or showing a box): end it
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return;
  }
  EXPECT_FALSE(WIFSIGNALED(*status)) << "ended by signal " << WTERMSIG(*status);
}

}  // namespace
