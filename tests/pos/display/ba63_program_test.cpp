// pos_f_custdisp_wincor starts the BA63.PIF of the application folder by its
// full path with the trimmed text as its arguments: no shell, no search path,
// no waiting, and no finished child left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

#include "platform/win32/proc_stat.h"
#include "tests/pos/display/display_fixture.h"

namespace display_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kMissing = "程序BA63.PIF未找到";

// Writes its argument count and arguments, one a line, to `out` beside itself.
const std::string kScript =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/args.txt\"\n"
    "printf '%s\\n' \"$0\" \"$#\" \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";

std::string content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_program(const fs::path& file, fs::perms perms) {
  std::ofstream(file, std::ios::binary) << kScript;
  fs::permissions(file, perms);
}

// Waits up to 5 s for the file; its content, or nothing.
std::optional<std::string> wait_for(const fs::path& file) {
  for (auto waited = 0ms; waited < 5000ms; waited += 10ms) {
    if (fs::exists(file)) return content(file);
    std::this_thread::sleep_for(10ms);
  }
  return std::nullopt;
}

// Children of this process that exist, ended or not. Another process's
// command name may hold ")" and line breaks: the process walk's own reading
// of /proc/PID/stat copes with that.
int children() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;  // not a process
    const std::optional<win32::proc_stat> stat = win32::read_proc_stat(entry.path().string());
    if (stat && stat->parent_id == static_cast<uint32_t>(::getpid())) ++count;
  }
  return count;
}

class Ba63Program : public display_fixture {
 protected:
  void SetUp() override {
    display_fixture::SetUp();
    root = fs::temp_directory_path() / ("ba63_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "app");
    func.gs_appdir = (root / "app").string();
  }
  void TearDown() override {
    fs::remove_all(root);
    display_fixture::TearDown();
  }
  fs::path program() const { return root / "app" / "BA63.PIF"; }
  fs::path args_file() const { return root / "app" / "args.txt"; }

  fs::path root;
};

TEST_F(Ba63Program, StartsTheTestedFileWithTheTrimmedTextAsArguments) {
  write_program(program(), fs::perms::owner_all);
  struct row {
    std::string name;
    std::string text;
    std::string args;  // argument count, then one argument a line
  };
  const std::string injected = (root / "injected").string();
  const std::vector<row> rows = {
      {"blanks around", "  12.50 ", "1\n12.50\n"},
      {"words", "TOTAL  12.50", "2\nTOTAL\n12.50\n"},
      {"empty", "", "0\n"},
      {"Chinese", " 合计 ", "1\n合计\n"},
      {"shell characters stay text", "$(touch " + injected + ");touch " + injected,
       "3\n$(touch\n" + injected + ");touch\n" + injected + "\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove(args_file());
    func.pos_f_custdisp_wincor(r.text);
    const auto arrived = wait_for(args_file());
    ASSERT_TRUE(arrived);
    EXPECT_EQ(*arrived, program().string() + "\n" + r.args);
  }
  EXPECT_FALSE(fs::exists(injected));
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(Ba63Program, ReturnsAtOnceAndLeavesNoEndedChild) {
  // The program waits until the test lets it go, which the test does only
  // once the call has returned: a call that waited for the program would
  // still be waiting.
  const fs::path go = root / "app" / "go";
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  std::ofstream(program()) << "#!/bin/sh\nread line < \"$(dirname \"$0\")/go\"\n: > \"$(dirname \"$0\")/args.txt\"\n";
  fs::permissions(program(), fs::perms::owner_all);
  auto call = std::async(std::launch::async, [this] { func.pos_f_custdisp_wincor(std::string("1")); });
  const bool returned = call.wait_for(30s) == std::future_status::ready;
  // Opened for reading too, so that the open does not wait for the program.
  const int letting_go = ::open(go.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(letting_go, 0);
  ASSERT_EQ(::write(letting_go, "go\n", 3), 3);
  call.wait();
  EXPECT_TRUE(returned) << "the call waited for the program";
  const bool ended = wait_for(args_file()).has_value();
  ::close(letting_go);
  ASSERT_TRUE(ended);
  int left = children();
  for (auto waited = 0ms; left != 0 && waited < 5000ms; waited += 10ms) {
    std::this_thread::sleep_for(10ms);
    left = children();
  }
  EXPECT_EQ(left, 0);
}

TEST_F(Ba63Program, ProgramOnTheSearchPathIsNotStarted) {
  fs::create_directories(root / "bin");
  write_program(root / "bin" / "BA63.pif", fs::perms::owner_all);
  write_program(root / "bin" / "BA63.PIF", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", ((root / "bin").string() + ":" + path).c_str(), 1);
  func.pos_f_custdisp_wincor(std::string("1"));
  write_program(program(), fs::perms::owner_all);
  func.pos_f_custdisp_wincor(std::string("2"));
  const auto arrived = wait_for(args_file());
  std::this_thread::sleep_for(200ms);
  ::setenv("PATH", path.c_str(), 1);

  EXPECT_EQ(box_texts(), std::vector<std::string>{kMissing});
  ASSERT_TRUE(arrived);
  EXPECT_EQ(*arrived, program().string() + "\n1\n2\n");
  EXPECT_FALSE(fs::exists(root / "bin" / "args.txt"));
}

TEST_F(Ba63Program, MissingProgramShowsTheMessage) {
  struct row {
    std::string name;
    // Given the program's path and the application folder to change.
    std::function<void(const fs::path&, std::string&)> prepare;
  };
  const std::vector<row> rows = {
      {"missing", [](const fs::path&, std::string&) {}},
      {"not executable",
       [](const fs::path& p, std::string&) { write_program(p, fs::perms::owner_read | fs::perms::owner_write); }},
      {"a folder", [](const fs::path& p, std::string&) { fs::create_directory(p); }},
      {"empty application folder",
       [](const fs::path& p, std::string& appdir) {
         write_program(p, fs::perms::owner_all);
         appdir.clear();
       }},
  };
  func.apptitle = "BA63 title";
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(program());
    func.gs_appdir = (root / "app").string();
    r.prepare(program(), func.gs_appdir);
    const std::size_t shown = boxes->shown().size();
    func.pos_f_custdisp_wincor(std::string("1"));
    ASSERT_EQ(boxes->shown().size(), shown + 1);
    const auto& box = boxes->shown().back();
    EXPECT_EQ(box.title, "BA63 title");
    EXPECT_EQ(box.text, kMissing);
    EXPECT_EQ(box.icon, pb::Information);
    EXPECT_EQ(box.buttons, pb::OK);
  }
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(fs::exists(args_file()));
}

TEST_F(Ba63Program, NullTextStartsNothing) {
  write_program(program(), fs::perms::owner_all);
  func.pos_f_custdisp_wincor(std::nullopt);
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(fs::exists(args_file()));
  EXPECT_TRUE(box_texts().empty());
}

}  // namespace
}  // namespace display_test
