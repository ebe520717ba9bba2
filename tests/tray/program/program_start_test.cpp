// The built program started as a service would start it: no display, no
// Qt platform chosen, nothing else in its environment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/pb/codec.h"
#include "tests/platform/pb/closed_port.h"
#include "tests/platform/pb/sqlite_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/pty.h"
#include "tests/support/running_copies.h"
#include "tests/support/utf8_text.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kSqliteSettings =
    "[XOVSOFT]\nvername=demo\nversions=1.0\n\n"
    "[XOVDatabase]\nDBMS=SQLite\nDatabase=pos.db\n\n"
    "[pos]\nprintertype=NONE\ncustdisp_type=NONE\ndrawer=NONE\n";

// The program's exit status once it has ended within `limit`, else nullopt
// (it is still running). With `got_there`, the wait also ends, without a
// status, as soon as that holds.
std::optional<int> wait_for_end(pid_t pid, std::chrono::milliseconds limit,
                                const std::function<bool()>& got_there = nullptr) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    if (got_there && got_there()) return std::nullopt;
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

// Starts the built program in `folder` with only PATH and HOME set; its
// standard error goes to the file `errors`. Returns 0 when it could not start.
pid_t start_program(const fs::path& folder, const fs::path& errors) {
  const std::string program = std::string(std::getenv("XOV_BIN_DIR")) + "/xovreg";
  const std::string home = "HOME=" + folder.string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  char* envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(home.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp);
  fs::current_path(previous);
  ::posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : 0;
}

// Whether the process holds the file open.
bool holds_open(pid_t pid, const fs::path& file) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (fs::read_symlink(entry.path(), error) == file) return true;
  }
  return false;
}

TEST(ProgramStart, WithoutDisplayItRunsOffScreen) {
  xov_test::sqlite_folder folder("program_start_test");
  ASSERT_TRUE(folder.ok());
  std::ofstream(folder.dir() / "XOVREG.DLL") << kSqliteSettings;
  const pid_t pid = start_program(folder.dir(), folder.dir() / "errors.txt");
  ASSERT_NE(pid, 0);

  // The database is opened after the program's user interface was set up,
  // so a program that holds it open got past the point where a missing
  // display would have ended it; a slow start (a busy machine, the
  // sanitizers) is waited for. From there it runs on for 3 s.
  std::optional<int> status = wait_for_end(pid, 60s, [&] { return holds_open(pid, folder.database()); });
  const bool got_going = !status && holds_open(pid, folder.database());
  if (got_going) status = wait_for_end(pid, 3s);
  if (!status) {  // running (or showing a box): end it
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(got_going) << "neither ended nor opened its database within 60 s";
    return;
  }
  EXPECT_FALSE(WIFSIGNALED(*status)) << "ended by signal " << WTERMSIG(*status);
}

// A service manager tells a failed start-up from an ordinary end by the exit
// status: a start-up that cannot connect ends with 1, a second start that
// only shows its note with 0. A settings file that is a FIFO or a terminal
// reads as one that cannot be read, without waiting for a writer.
TEST(ProgramStart, ExitStatusTellsAFailedStartUpFromASecondStart) {
  xov_test::closed_port refusing;
  test_pty terminal;
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    const char* box_title;
    int status;
  };
  const Case cases[] = {
      {"connection refused",
       [&](const fs::path& folder) {
         std::ofstream(folder / "XOVREG.DLL") << "[XOVDatabase]\nDatabase=posdb\nLogid=sa\nLogpass=pw\nServername="
                                              << refusing.server_name() << "\n";
       },
       "连接主数据库失败", 1},
      {"no settings file", [](const fs::path&) {}, "连接主数据库失败", 1},
      {"settings file cannot be read",
       [](const fs::path& folder) { fs::create_directory(folder / "XOVREG.DLL"); }, "连接主数据库失败", 1},
      {"settings file is a FIFO", [](const fs::path& folder) { ::mkfifo((folder / "XOVREG.DLL").c_str(), 0600); },
       "连接主数据库失败", 1},
      {"settings file is a link to a terminal",
       [&](const fs::path& folder) { fs::create_symlink(terminal.slave_path(), folder / "XOVREG.DLL"); },
       "连接主数据库失败", 1},
      {"another copy runs",
       [](const fs::path& folder) { std::ofstream(folder / "XOVREG.DLL") << kSqliteSettings; }, "提示", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xov_test::sqlite_folder folder("program_status_test");
    ASSERT_TRUE(folder.ok());
    c.prepare(folder.dir());
    // The copy counts only where the case asks for it; elsewhere the program
    // is the only one of its name.
    const fs::path others = folder.dir() / "others";
    fs::create_directory(others);
    xov_test::running_copies copy(others, "xovreg", c.status == 0 ? 1 : 0);

    const fs::path errors = folder.dir() / "errors.txt";
    const pid_t pid = start_program(folder.dir(), errors);
    ASSERT_NE(pid, 0);
    std::optional<int> status = wait_for_end(pid, 20s);
    if (!status) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      ADD_FAILURE() << "still running";
      continue;
    }
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), c.status);
    // Without a screen the box is written to standard error.
    EXPECT_NE(xov_test::read_text_file(errors).find(pb::cp936_to_utf8(c.box_title)), std::string::npos)
        << xov_test::read_text_file(errors);
  }
}

// Started in a folder with a Chinese name and no settings file, the program
// names the file it looked for in the log line and in the box, both of which
// standard error shows in UTF-8, as the terminal reads them.
TEST(ProgramStart, FolderWithAChineseNameReadsRightInTheFailureBox) {
  xov_test::sqlite_folder folder("program_till_test");
  ASSERT_TRUE(folder.ok());
  const fs::path till = folder.dir() / xov_test::utf8(u8"收银台");
  fs::create_directory(till);
  const fs::path errors = folder.dir() / "errors.txt";
  const pid_t pid = start_program(till, errors);
  ASSERT_NE(pid, 0);
  const std::optional<int> status = wait_for_end(pid, 20s);
  if (!status) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    FAIL() << "still running";
  }
  const std::string shown = xov_test::read_text_file(errors);
  const std::string not_read = "settings file " + (till / "XOVREG.DLL").string() + " is not read: not found";
  EXPECT_EQ(xov_test::occurrences(shown, not_read), 2u) << shown;
}

// Tills side by side, each with its settings and its own database: one
// folder's name differs from its neighbour's only by a character code page
// 936 cannot carry, which the program's texts would drop or show as "?".
// Started there, the program never opens the neighbour's database: it ends
// with status 1 and names the folder, as the box shows it, on standard error.
TEST(ProgramStart, AFolderBesideItsNeighbourNeverOpensTheNeighboursDatabase) {
  using xov_test::utf8;
  struct Case {
    const char* what;
    std::string own;
    std::string neighbour;
    std::string shown;  // the own folder's name in the box, in UTF-8
  };
  const Case cases[] = {
      {"zero-width space", utf8(u8"till\u200B"), "till", "till?"},
      {"byte-order mark", utf8(u8"\uFEFFtill"), "till", "?till"},
      {"soft hyphen", utf8(u8"ti\u00ADll"), "till", "ti?ll"},
      {"word joiner", utf8(u8"till\u2060"), "till", "till?"},
      {"Chinese name and zero-width space", utf8(u8"收银台\u200B"), utf8(u8"收银台"), utf8(u8"收银台?")},
      {"an emoji beside a folder named with a question mark", utf8(u8"till😀"), "till?", "till?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xov_test::sqlite_folder folder("program_side_by_side_test");
    ASSERT_TRUE(folder.ok());
    const fs::path own = folder.dir() / c.own;
    const fs::path neighbour = folder.dir() / c.neighbour;
    for (const fs::path& till : {own, neighbour}) {
      fs::create_directory(till);
      fs::copy_file(folder.database(), till / "pos.db");
      std::ofstream(till / "XOVREG.DLL") << kSqliteSettings;
    }
    const fs::path errors = folder.dir() / "errors.txt";
    const pid_t pid = start_program(own, errors);
    ASSERT_NE(pid, 0);
    const fs::path neighbours_database = neighbour / "pos.db";
    const std::optional<int> status = wait_for_end(pid, 20s, [&] { return holds_open(pid, neighbours_database); });
    if (!status) {
      const bool opened = holds_open(pid, neighbours_database);
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      ADD_FAILURE() << (opened ? "opened the neighbour's database" : "still running");
      continue;
    }
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    const std::string shown = xov_test::read_text_file(errors);
    const std::string because = pb::why_no_cp936_path(own.string());
    EXPECT_NE(shown.find("the name of folder " + (folder.dir() / c.shown).string() + because), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("the name of folder " + own.string() + because), std::string::npos) << shown;
  }
}

}  // namespace
