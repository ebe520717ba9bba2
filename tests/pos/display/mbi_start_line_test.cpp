// The MBIG-24064G start line: written to a device mapped to "cdisplay", or
// replacing the file of that name in the current folder. A device or FIFO a
// site puts (or links) under that name gets the line as it is, and one that
// does not take it ends the start line with a line in the log instead of
// holding the settings load.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

#include "platform/pb/fd_write.h"
#include "platform/pb/file_problem.h"
#include "platform/win32/port_map.h"
#include "tests/pos/display/display_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/pty.h"

namespace display_test {
namespace {

const std::string kStartLine = bytes({0xFF, 0x07, 0x0D, 0x0A});

// The fixture's recorder, run from a folder of its own.
class MbiStartLine : public display_fixture {
 protected:
  void SetUp() override {
    display_fixture::SetUp();
    folder = std::filesystem::temp_directory_path() / ("mbi_start_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    ASSERT_EQ(::setenv("XOV_LOG_FILE", (folder / "xovreg.log").c_str(), 1), 0);
  }
  void TearDown() override {
    ::unsetenv("XOV_LOG_FILE");
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    win32::port_map::clear();
    display_fixture::TearDown();
  }
  static std::string content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string logged() const { return content(folder / "xovreg.log"); }
  bool logged_not_written() const {
    return logged().find(" start line not written to " + (folder / "cdisplay").string() + ": ") != std::string::npos;
  }

  // The settings load's step for a display on no port (as the front end runs
  // it), on a thread of its own: true when it returned within `bound`. One
  // that is still blocked then is freed by `release`, so that the test fails
  // instead of hanging.
  bool settings_load_returns_within(std::chrono::seconds bound, const std::function<void()>& release) {
    func.gs_custdisp_type = "MBIG-24064G";
    func.gs_custdisp = "none";
    std::packaged_task<void()> load([this] { func.pos_f_init_cust(); });
    std::future<void> returned = load.get_future();
    std::thread loader(std::move(load));
    const bool in_time = returned.wait_for(bound) == std::future_status::ready;
    if (!in_time) release();
    loader.join();
    return in_time;
  }

  std::filesystem::path folder;
  std::filesystem::path previous;
};

TEST_F(MbiStartLine, CreatesOrReplacesTheFileInTheCurrentFolder) {
  struct row {
    std::string name;
    std::optional<std::string> before;
  };
  for (const row& r : {row{"missing", std::nullopt}, row{"longer content", std::string(100, 'x')},
                       row{"empty", std::string()}}) {
    SCOPED_TRACE(r.name);
    std::filesystem::remove("cdisplay");
    if (r.before) write("cdisplay", *r.before);
    func.pos_f_cust_init();
    EXPECT_EQ(content(folder / "cdisplay"), kStartLine);
  }
  EXPECT_TRUE(recorder->events().empty());
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(logged(), "");
}

TEST_F(MbiStartLine, FileHeldByAnotherWriterIsLeftAsItIs) {
  write("cdisplay", "held");
  const int fd = ::open("cdisplay", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  func.pos_f_cust_init();
  ::close(fd);
  EXPECT_EQ(content(folder / "cdisplay"), "held");
  EXPECT_TRUE(box_texts().empty());
  EXPECT_TRUE(logged_not_written()) << logged();
}

TEST_F(MbiStartLine, NameThatCannotBeOpenedWritesNothing) {
  std::filesystem::create_directory("cdisplay");
  func.pos_f_cust_init();
  EXPECT_TRUE(std::filesystem::is_directory("cdisplay"));
  EXPECT_TRUE(box_texts().empty());
  EXPECT_TRUE(logged_not_written()) << logged();
}

TEST_F(MbiStartLine, MappedDeviceTakesTheLineInOneWrite) {
  const std::string device = (folder / "device").string();
  write(device, "");
  ASSERT_TRUE(win32::port_map::set("cdisplay", device));
  func.pos_f_cust_init();
  const auto& e = recorder->events();
  ASSERT_EQ(e.size(), 3u);
  const win32::HANDLE h = e[0].handle;
  EXPECT_EQ(e, (std::vector<win32::port_event>{win32::open_event("cdisplay", h), win32::write_event(h, kStartLine),
                                               win32::close_event(h)}));
  EXPECT_FALSE(std::filesystem::exists("cdisplay"));

  recorder->clear();
  recorder->fail_open("CDISPLAY");
  func.pos_f_cust_init();
  EXPECT_EQ(recorder->writes().size(), 0u);
  EXPECT_FALSE(std::filesystem::exists("cdisplay"));
}

// A start-up folder that other users may write (a shared one, as /tmp): a
// link another user put there under the name leads nowhere, and his file
// keeps its content.
TEST_F(MbiStartLine, LinkAnotherUserLeftInASharedStartUpFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may make a link of another user";
  constexpr uid_t kOtherUser = 65534;
  const std::filesystem::path victim = folder / "victim";
  write(victim, "his own file");
  std::filesystem::create_symlink(victim, "cdisplay");
  ASSERT_EQ(::lchown("cdisplay", kOtherUser, kOtherUser), 0);
  const std::string refusal = " start line not written to " + (folder / "cdisplay").string() +
                              ": refused: it belongs to user " + pb::user_name(kOtherUser) + ", and its folder " +
                              folder.string() + " may be written by every user";
  for (const auto mode : {std::filesystem::perms::all | std::filesystem::perms::sticky_bit, std::filesystem::perms::all}) {
    SCOPED_TRACE(static_cast<int>(mode));
    std::filesystem::permissions(folder, mode);
    func.pos_f_cust_init();
    EXPECT_EQ(content(victim), "his own file");
    EXPECT_TRUE(std::filesystem::is_symlink("cdisplay"));
    EXPECT_NE(logged().find(refusal), std::string::npos) << logged();
  }
  func.pos_f_cust_init();
  EXPECT_EQ(xov_test::occurrences(logged(), refusal), 1u) << "a refusal is named once, not at every start";
}

// Reads what the FIFO holds without waiting for more.
std::string drain(int fd) {
  std::string out;
  char buffer[4096];
  for (ssize_t n = 0; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  return out;
}

TEST_F(MbiStartLine, DeviceOrFifoUnderTheNameTakesTheLineAsItIs) {
  {
    SCOPED_TRACE("a link to a terminal");
    test_pty pty;
    termios line = pty.settings();
    line.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the site's line passes bytes unchanged
    pty.set_settings(line);
    std::filesystem::create_symlink(pty.slave_path(), "cdisplay");
    func.pos_f_cust_init();
    EXPECT_EQ(pty.read_available(), kStartLine);
    EXPECT_TRUE(std::filesystem::is_symlink("cdisplay"));
    std::filesystem::remove("cdisplay");
  }
  {
    SCOPED_TRACE("a FIFO with a reader");
    ASSERT_EQ(::mkfifo("cdisplay", 0600), 0);
    const int reader = ::open("cdisplay", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    func.pos_f_cust_init();
    EXPECT_EQ(drain(reader), kStartLine);
    ::close(reader);
  }
  EXPECT_EQ(logged(), "");
}

TEST_F(MbiStartLine, FifoWithoutReaderEndsTheStartLineAtOnceWithALogLine) {
  ASSERT_EQ(::mkfifo("cdisplay", 0600), 0);
  int late_reader = -1;
  const bool returned = settings_load_returns_within(std::chrono::seconds(30), [&] {
    late_reader = ::open("cdisplay", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  });
  if (late_reader >= 0) ::close(late_reader);
  ASSERT_TRUE(returned) << "the settings load waited for a reader of the FIFO";
  EXPECT_TRUE(logged_not_written()) << logged();
  EXPECT_EQ(std::filesystem::status("cdisplay").type(), std::filesystem::file_type::fifo);
}

// Restores the write time-out when the test ends.
struct short_write_timeout {
  explicit short_write_timeout(uint32_t ms) { pb::set_write_timeout_ms(ms); }
  ~short_write_timeout() { pb::set_write_timeout_ms(10000); }
};

TEST_F(MbiStartLine, FifoWhoseReaderStopsReadingEndsTheStartLineAfterTheWriteTimeOut) {
  ASSERT_EQ(::mkfifo("cdisplay", 0600), 0);
  const int reader = ::open("cdisplay", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int filler = ::open("cdisplay", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_GE(filler, 0);
  while (::write(filler, "x", 1) == 1) {  // until the pipe is full
  }
  const short_write_timeout timeout(100);
  const bool returned = settings_load_returns_within(std::chrono::seconds(30), [&] { drain(reader); });
  ::close(filler);
  ::close(reader);
  ASSERT_TRUE(returned) << "the settings load waited for the FIFO's reader";
  EXPECT_TRUE(logged_not_written()) << logged();
}

}  // namespace
}  // namespace display_test
