// The MBIG-24064G start line: written to a device mapped to "cdisplay", or
// replacing the file of that name in the current folder.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/win32/port_map.h"
#include "tests/pos/display/display_fixture.h"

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
  }
  void TearDown() override {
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
}

TEST_F(MbiStartLine, NameThatCannotBeOpenedWritesNothing) {
  std::filesystem::create_directory("cdisplay");
  func.pos_f_cust_init();
  EXPECT_TRUE(std::filesystem::is_directory("cdisplay"));
  EXPECT_TRUE(box_texts().empty());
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

}  // namespace
}  // namespace display_test
