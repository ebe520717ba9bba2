// Process walk, names, the local clock and directories.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win32/directories.h"
#include "platform/win32/file_port.h"
#include "platform/win32/last_error.h"
#include "platform/win32/local_time.h"
#include "platform/win32/names.h"
#include "platform/win32/proc_stat.h"
#include "platform/win32/process_walk.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_text.h"

namespace fs = std::filesystem;
using namespace win32;

extern char** environ;

namespace {

// Starts a copy of sleep under a name no other process has (the name and
// this process's number, or the name alone in a folder of its own).
struct named_child {
  explicit named_child(const fs::path& dir, const std::string& name = "xovwalk", bool numbered = true) {
    exe = dir / (numbered ? name + std::to_string(getpid()) : name);
    fs::copy_file("/bin/sleep", exe, fs::copy_options::overwrite_existing);
    fs::permissions(exe, fs::perms::owner_all);
    const std::string path = exe.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("30"), nullptr};
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) pid = 0;
  }
  ~named_child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    fs::remove(exe);
  }
  fs::path exe;
  pid_t pid = 0;
};

bool snapshot_lists(pid_t pid) {
  const HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  bool listed = false;
  for (bool more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry)) {
    if (entry.th32ProcessID == static_cast<uint32_t>(pid)) listed = true;
  }
  CloseHandle(snap);
  return listed;
}

// The executable name the process list gives for a process; empty when it
// lists none of that number.
std::string listed_name(pid_t pid) {
  const HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  std::string name;
  for (bool more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry)) {
    if (entry.th32ProcessID == static_cast<uint32_t>(pid)) name = entry.szExeFile;
  }
  CloseHandle(snap);
  return name;
}

// The state letter of a process's leading thread.
char state_of(pid_t pid) {
  const std::optional<win32::proc_stat> stat = win32::read_proc_stat("/proc/" + std::to_string(pid));
  return stat ? stat->state : '?';
}

// Waits (without a time limit of its own; ctest has one) until the leading
// thread of pid shows as ended.
void wait_for_zombie_leader(pid_t pid) {
  while (state_of(pid) != 'Z') usleep(10 * 1000);
}

void* sleep_forever(void*) {
  for (;;) pause();
}

}  // namespace

// Only live processes are listed, as a Windows snapshot leaves out a process
// that has exited: one that has ended but is not yet reaped is left out, a
// live one is listed however its command name reads, and so is one whose
// leading thread has ended while another runs on.
TEST(process_walk, lists_live_processes_only) {
  struct Case {
    const char* name;
    void (*child)(int ready);  // runs in the child; writes to ready once set
    void (*settle)(pid_t child, int ready);
    bool listed;
  };
  const auto wait_ready = [](pid_t, int ready) {
    char byte = 0;
    ASSERT_EQ(read(ready, &byte, 1), 1);
  };
  const Case cases[] = {
      {"live, its command name holding ') Z ' and a line break",
       [](int ready) {
         prctl(PR_SET_NAME, "w)\n) Z 1 (x");
         (void)!write(ready, "r", 1);
         for (;;) pause();
       },
       wait_ready, true},
      {"ended, not yet reaped", [](int) { _exit(0); },
       [](pid_t child, int) {
         siginfo_t info{};
         ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
       },
       false},
      {"leading thread ended, another runs on",
       [](int) {
         pthread_t thread;
         pthread_create(&thread, nullptr, sleep_forever, nullptr);
         syscall(SYS_exit, 0);  // ends this thread only, without unwinding into the test
       },
       [](pid_t child, int) { wait_for_zombie_leader(child); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test, whatever ends it
      c.child(ready[1]);
    }
    c.settle(child, ready[0]);
    EXPECT_EQ(snapshot_lists(child), c.listed);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
  }
}

TEST(process_walk, finds_a_child_by_its_executable_name) {
  named_child child(fs::temp_directory_path());
  usleep(100 * 1000);  // let the child exec
  const HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snap, INVALID_HANDLE_VALUE);
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  int found = 0;
  bool seen_self = false;
  for (bool more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry)) {
    if (entry.szExeFile == child.exe.filename().string()) {
      ++found;
      EXPECT_EQ(entry.th32ProcessID, static_cast<uint32_t>(child.pid));
      EXPECT_EQ(entry.th32ParentProcessID, static_cast<uint32_t>(getpid()));
      EXPECT_GE(entry.cntThreads, 1u);
    }
    if (entry.th32ProcessID == static_cast<uint32_t>(getpid())) seen_self = true;
  }
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(seen_self);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(CloseHandle(snap));
}

// Executable names are listed in code page 936, as the file system's names
// are put into the program's texts.
TEST(process_walk, executable_names_are_listed_in_code_page_936) {
  struct Case {
    const char* what;
    std::string name;
    std::string listed;
  };
  const Case cases[] = {
      {"Chinese", xov_test::utf8(u8"收银"), "收银"},
      {"a byte that starts no character", "xov\xFF", "xov\\xFF"},
  };
  const std::string number = std::to_string(getpid());
  for (const Case& c : cases) {
    named_child child(fs::temp_directory_path(), c.name);
    EXPECT_EQ(listed_name(child.pid), c.listed + number) << c.what;
  }
}

// A converted name longer than the field is cut on a whole character: the
// longest file name (255 bytes), 36 bytes that are no character (each shown
// as four) and 73 Chinese characters, keeps 57 of them and no lone lead byte.
TEST(process_walk, a_long_name_is_cut_on_a_whole_character) {
  std::string name(36, '\xFF');
  for (int i = 0; i < 73; ++i) name += xov_test::utf8(u8"收");
  ASSERT_EQ(name.size(), 255u);
  std::string listed;
  for (int i = 0; i < 36; ++i) listed += "\\xFF";
  for (int i = 0; i < 57; ++i) listed += "收";
  const fs::path folder = xov_test::make_temp_folder("xov_walk_cut");
  const bool long_names = ::pathconf(folder.c_str(), _PC_NAME_MAX) >= 255;
  if (long_names) {
    named_child child(folder, name, false);
    EXPECT_GT(child.pid, 0);
    EXPECT_EQ(listed_name(child.pid), listed);
  }
  fs::remove_all(folder);
  if (!long_names) GTEST_SKIP() << "the temporary folder takes no 255-byte file names";
}

// Processes end while the walk reads their entries under /proc, whose reads
// then fail ("No such process"): such a process is left out, and the walk
// goes on.
TEST(process_walk, processes_ending_while_the_walk_reads_them_are_left_out) {
  std::atomic<bool> stop{false};
  const auto churn = [&] {
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    while (!stop) {
      pid_t pid = 0;
      if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) == 0) waitpid(pid, nullptr, 0);
    }
  };
  std::thread churners[] = {std::thread(churn), std::thread(churn), std::thread(churn), std::thread(churn)};
  int walks = 0;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
       std::chrono::steady_clock::now() < end; ++walks) {
    EXPECT_NO_THROW(EXPECT_TRUE(snapshot_lists(getpid())));
  }
  stop = true;
  for (std::thread& churner : churners) churner.join();
  EXPECT_GT(walks, 0);
}

TEST(process_walk, a_record_of_the_wrong_size_is_refused_and_left_alone) {
  const HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  for (uint32_t size : {0u, 295u, 297u}) {
    PROCESSENTRY32 entry;
    entry.dwSize = size;
    EXPECT_FALSE(Process32First(snap, &entry)) << size;
    EXPECT_EQ(entry.th32ProcessID, 0u);
    EXPECT_EQ(entry.szExeFile[0], '\0');
  }
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  EXPECT_FALSE(Process32First(12345, &entry));
  EXPECT_EQ(CreateToolhelp32Snapshot(0, 0), INVALID_HANDLE_VALUE);
  CloseHandle(snap);
}

TEST(names, computer_and_user_name_with_buffer_limits) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  std::string expected(host);
  expected = expected.substr(0, expected.find('.'));

  char buffer[300];
  uint32_t size = sizeof buffer;
  ASSERT_TRUE(GetComputerNameA(buffer, &size));
  EXPECT_EQ(std::string(buffer), expected);
  EXPECT_EQ(size, expected.size());

  std::memset(buffer, '#', sizeof buffer);
  size = static_cast<uint32_t>(expected.size());  // no room for the zero
  EXPECT_FALSE(GetComputerNameA(buffer, &size));
  EXPECT_EQ(size, expected.size() + 1);
  EXPECT_EQ(buffer[0], '#') << "nothing is written into a buffer that is too small";

  size = sizeof buffer;
  ASSERT_TRUE(GetUserNameA(buffer, &size));
  EXPECT_FALSE(std::string(buffer).empty());
  EXPECT_EQ(size, std::strlen(buffer) + 1);
  size = 1;
  EXPECT_FALSE(GetUserNameA(buffer, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(local_time, sets_the_injected_clock_and_refuses_impossible_times) {
  timespec got{};
  set_clock_setter([&](const timespec& t) {
    got = t;
    return 0;
  });
  SYSTEMTIME t{2026, 3, 0, 14, 10, 15, 30, 0};
  ASSERT_TRUE(SetLocalTime(&t));
  std::tm local{};
  localtime_r(&got.tv_sec, &local);
  EXPECT_EQ(local.tm_year + 1900, 2026);
  EXPECT_EQ(local.tm_mon + 1, 3);
  EXPECT_EQ(local.tm_mday, 14);
  EXPECT_EQ(local.tm_hour, 10);
  EXPECT_EQ(local.tm_min, 15);
  EXPECT_EQ(local.tm_sec, 30);
  EXPECT_EQ(got.tv_nsec, 0);

  for (SYSTEMTIME bad : {SYSTEMTIME{2026, 2, 0, 29, 0, 0, 0, 0}, SYSTEMTIME{2026, 13, 0, 1, 0, 0, 0, 0},
                         SYSTEMTIME{2026, 1, 0, 1, 24, 0, 0, 0}, SYSTEMTIME{2026, 1, 0, 1, 0, 60, 0, 0}}) {
    EXPECT_FALSE(SetLocalTime(&bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }

  set_clock_setter([](const timespec&) { return EPERM; });
  EXPECT_FALSE(SetLocalTime(&t));
  EXPECT_EQ(GetLastError(), ERROR_PRIVILEGE_NOT_HELD);
  set_clock_setter({});
}

TEST(directories, created_once_then_refused) {
  const fs::path dir = fs::temp_directory_path() / ("xov_dir_" + std::to_string(getpid()));
  fs::remove_all(dir);
  EXPECT_TRUE(CreateDirectoryA(dir.string()));
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_FALSE(CreateDirectoryA(dir.string()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryA((dir / "a" / "b").string()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  fs::remove_all(dir);
}
