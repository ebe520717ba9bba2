// Killpro against children started under a name no other process has.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/utils/qdutils_library.h"

// Passed to posix_spawn so the children get this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every started child is recorded in children_, and TearDown kills and reaps whatever is left, so
// no sleeping copy outlives a test.
class Killpro : public ::testing::Test {
 protected:
  void SetUp() override {
    kill_ = QDUTILS_BIND(Killpro);
    ASSERT_NE(kill_, nullptr);
    dir_ = fs::temp_directory_path() / ("qdutils_kill_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (pid_t pid : children_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // Starts a copy of sleep(1) named `name` and waits until it runs as such.
  pid_t start(const std::string& name) {
    fs::path program = dir_ / name;
    // A copy of sleep under a fresh name gives the child an executable path that no other process
    // has.
    fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
    std::string p = program.string();
    char arg[] = "30";
    char* argv[] = {p.data(), arg, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, p.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
    children_.push_back(pid);
    // Polls up to 200 times 5 ms, about one second, until /proc/<pid>/exe names the copy, that is
    // until the exec has happened. The error_code overload keeps a not-yet-readable link from
    // throwing. After the limit the pid is returned anyway.
    for (int i = 0; i < 200 && fs::read_symlink(exe_of(pid), ec_) != program; ++i) {
      std::this_thread::sleep_for(5ms);
    }
    return pid;
  }

  static std::string exe_of(pid_t pid) { return "/proc/" + std::to_string(pid) + "/exe"; }

  // True when the child died of a signal within a second.
  bool ended_by_signal(pid_t pid) {
    // The same one-second limit applies here. A reaped pid is removed from children_ so TearDown
    // never signals a pid that the system may have reused.
    for (int i = 0; i < 200; ++i) {
      int status = 0;
      pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) {
        children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
        return WIFSIGNALED(status);
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  // waitpid with WNOHANG returns 0 only while the child still runs.
  static bool running(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

  std::string unique(const char* tag) const {
    // The process id keeps the names apart between test processes that run at the same time.
    return std::string("qdKill") + tag + std::to_string(::getpid());
  }

  decltype(&::Killpro) kill_ = nullptr;
  fs::path dir_;
  std::vector<pid_t> children_;
  std::error_code ec_;
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

TEST_F(Killpro, EndsTheNamedProcessAndNoOther) {
  struct Case {
    const char* what;
    bool full_path;
    bool other_case;
  };
  // The name is given bare, as the full path, and in upper case; each form must end only the exact
  // match.
  const Case cases[] = {{"bare", false, false}, {"path", true, false}, {"case", false, true}};
  for (const Case& c : cases) {
    std::string name = unique(c.what);
    pid_t target = start(name);
    pid_t bystander = start(name + "x");  // a longer name that only starts alike
    ASSERT_GT(target, 0);
    ASSERT_GT(bystander, 0);
    std::string wanted = c.full_path ? (dir_ / name).string() : name;
    if (c.other_case) wanted = upper(wanted);
    // Killpro returns 1 here.
    EXPECT_EQ(kill_(wanted.c_str()), 1) << c.what;
    EXPECT_TRUE(ended_by_signal(target)) << c.what;
    EXPECT_TRUE(running(bystander)) << c.what;
  }
}

TEST_F(Killpro, UnknownNameChangesNothing) {
  pid_t child = start(unique("stay"));
  ASSERT_GT(child, 0);
  // It returns 1 even when nothing matched, and for an empty or null name.
  EXPECT_EQ(kill_(unique("nobody").c_str()), 1);
  EXPECT_EQ(kill_(""), 1);
  EXPECT_EQ(kill_(nullptr), 1);
  // Gives any wrongly sent signal time to take effect before the child is checked.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(running(child));
}

// In a child with a mount namespace of its own, /proc is covered by an
// empty directory: the process list cannot be read.
TEST_F(Killpro, UnreadableProcessListGivesZero) {
  // The forked child does the mount work, so the test process's view of /proc is untouched.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Making "/" private keeps the tmpfs mounted over /proc from spreading beyond the new
    // namespace. Exit code 77 marks a setup that could not be done, and the parent skips on it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, "mode=000") != 0) {
      ::_exit(77);
    }
    ::chmod("/proc", 0);
    // The ids are changed after chmod so the listing is tried under ids other than the test's own.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
    ::_exit(kill_("anything"));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no right to hide /proc here";
  // Killpro's return value is the child's exit status, and it must be 0 when /proc cannot be read.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
