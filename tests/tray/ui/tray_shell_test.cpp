// The tray-icon object on the real entries: the icon reaches the shell
// stand-in, and mouse activity comes back to the window.
#include <QImage>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi/icon.h"
#include "platform/win32/shell_notifyicon.h"
#include "platform/win32/user32_window.h"
#include "tests/tray/ui/qt_app.h"
#include "tray/ui/app_icon.h"
#include "tray/ui/module_file_name.h"
#include "tray/ui/xu_icontray.h"

namespace {

using received = std::tuple<uint32_t, uint32_t, int32_t>;

struct recording_window : tray_window {
  recording_window() {
    hwnd = win32::register_window({[] { return std::string("tray test"); }, nullptr,
                                   [this](uint32_t m, uint32_t w, int32_t l) { messages.emplace_back(m, w, l); }});
  }
  ~recording_window() override { win32::unregister_window(hwnd); }
  uint32_t native_handle() const override { return hwnd; }
  uint32_t hwnd = 0;
  std::vector<received> messages;
};

class TrayShell : public ::testing::Test {
 protected:
  // Makes sure the one offscreen QApplication exists before any tray object is built, since the
  // tray icons are Qt objects.
  void SetUp() override { qt_app(); }
};

TEST_F(TrayShell, MissingIconFileShowsTheProgramsOwnIconWithTipAndBalloon) {
  recording_window win;
  {
    // The tray lives only in this block, so the check after it can see that destroying the object
    // removes the icon.
    xu_icontray tray;
    ASSERT_TRUE(tray.trayexists());
    // The icon file does not exist, so the compiled-in program icon is expected in its place. The
    // tip, balloon title and body are still passed through.
    tray.add_icon("missing-here.ico", "Corvane通信服务程序", &win, "标题", "正文");

    const auto icons = win32::notify_icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].hwnd, win.hwnd);
    EXPECT_EQ(icons[0].uid, 100u);
    EXPECT_EQ(icons[0].callback_message, 1024u);
    EXPECT_EQ(icons[0].tip, "Corvane通信服务程序");
    EXPECT_EQ(icons[0].balloon_title, "标题");
    EXPECT_EQ(icons[0].balloon_text, "正文");
    EXPECT_EQ(icons[0].balloon_timeout, 15000u);
    EXPECT_EQ(icons[0].balloons_shown, 1);
    const QImage shown = gdi::icon_image(icons[0].hicon);
    const QImage own = app_icon_image().convertToFormat(shown.format());
    EXPECT_EQ(shown, own) << "the compiled-in icon stands for the program's file";

    // A second add for the same window and id is not a new icon: one entry remains, with the first
    // tip and still one balloon shown.
    tray.add_icon("missing-here.ico", "other", &win, "t", "b");
    ASSERT_EQ(win32::notify_icons().size(), 1u);
    EXPECT_EQ(win32::notify_icons()[0].tip, "Corvane通信服务程序") << "a repeated add changes nothing on screen";
    EXPECT_EQ(win32::notify_icons()[0].balloons_shown, 1);
  }
  EXPECT_TRUE(win32::notify_icons().empty()) << "destroying the object removes the icon";
}

TEST_F(TrayShell, IconFileIsLoadedAndMouseActivityReachesTheWindow) {
  // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a string
  // literal.
  char pattern[] = "/tmp/xov_tray_icon_XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(QColor(255, 0, 0));
  ASSERT_TRUE(red.save(QString::fromStdString((folder / "xovreg.ico").string()), "ICO"));

  recording_window win;
  xu_icontray tray;
  tray.add_icon((folder / "xovreg.ico").string(), "tip", &win);
  const auto icons = win32::notify_icons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(QColor(gdi::icon_image(icons[0].hicon).pixel(5, 5)), QColor(255, 0, 0));

  QSystemTrayIcon* shown = win32::notify_icon_object(win.hwnd, 100);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->toolTip(), "tip");
  // The three activations are emitted synchronously, yet nothing reaches the window until the
  // event loop runs. After processEvents each arrives as callback message 1024 with id 100 and a
  // long value per activation kind, in emission order.
  emit shown->activated(QSystemTrayIcon::DoubleClick);
  emit shown->activated(QSystemTrayIcon::Context);
  emit shown->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(win.messages.empty()) << "callbacks are posted, not sent";
  QCoreApplication::processEvents();
  const std::vector<received> expected = {{1024, 100, 515}, {1024, 100, 517}, {1024, 100, 514}};
  EXPECT_EQ(win.messages, expected);
  std::filesystem::remove_all(folder);
}

// The record starts zeroed, so its size field is 0 and the first add is refused. Once the size is
// 488, modify and delete of an icon that is not there fail, the first add succeeds, a repeat add
// fails, and delete succeeds. A null record is always refused.
TEST_F(TrayShell, ShellRefusesMalformedAndUnknownRequests) {
  notifyicondata record{};
  record.hwnd = 77;
  record.uid = 100;
  EXPECT_EQ(win32::Shell_NotifyIconA(win32::NIM_ADD, &record), 0u) << "size not 488";
  record.cbsize = 488;
  EXPECT_EQ(win32::Shell_NotifyIconA(win32::NIM_MODIFY, &record), 0u) << "no such icon";
  EXPECT_EQ(win32::Shell_NotifyIconA(win32::NIM_DELETE, &record), 0u);
  EXPECT_EQ(win32::Shell_NotifyIconA(win32::NIM_ADD, &record), 1u);
  EXPECT_EQ(win32::Shell_NotifyIconA(win32::NIM_ADD, &record), 0u) << "already there";
  EXPECT_EQ(win32::Shell_NotifyIconA(win32::NIM_DELETE, &record), 1u);
  EXPECT_EQ(win32::Shell_NotifyIconA(win32::NIM_ADD, nullptr), 0u);
}

// The path is cut on a whole character, and a cut path is told by its
// length, which is the buffer's size, as the system call tells it.
TEST(ModuleFileName, IsCutOnAWholeCharacterAndTellsItWasCut) {
  // Worked bytes: "/a/收银" is seven bytes, two per Chinese character. Size 8 holds all seven plus
  // the terminator. Size 7 leaves six bytes, so 银 would be split and is dropped, and the returned
  // length equals the size to flag the cut. Size 5 leaves four bytes, which would split 收, so only
  // "/a/" remains.
  struct Case {
    const char* what;
    std::string path;
    uint32_t size;
    std::string filename;
    int16_t length;
  };
  const Case cases[] = {
      {"fits", "/a/收银", 8, "/a/收银", 7},
      {"one byte short: the last character goes whole", "/a/收银", 7, "/a/收", 7},
      {"cut after a whole character", "/a/收银", 6, "/a/收", 6},
      {"cut inside the first character", "/a/收银", 5, "/a/", 5},
      {"ASCII", "/opt/pos/xovreg", 5, "/opt", 5},
      {"no path (not one the program's texts can carry)", "", 255, "", 0},
  };
  for (const Case& c : cases) {
    // The buffer starts as c.size spaces, but it is compared whole, so the function must leave it
    // holding only the copied text.
    std::string filename(c.size, ' ');
    EXPECT_EQ(copy_module_file_name(c.path, filename, c.size), c.length) << c.what;
    EXPECT_EQ(filename, c.filename) << c.what;
  }
  // A size of 0 copies nothing, returns 0 and leaves the string's old contents in place.
  std::string untouched = "kept";
  EXPECT_EQ(copy_module_file_name("/a", untouched, 0), 0);
  EXPECT_EQ(untouched, "kept");
}

TEST_F(TrayShell, ModuleFileNameIsTheRunningProgramCutToTheBuffer) {
  const icontray_entries entries = icontray_entries::platform();
  std::string name(255, ' ');
  // With 255 bytes the running test binary's canonical path fits whole.
  entries.getmodulefilenamea(0, name, 255);
  EXPECT_EQ(name, std::filesystem::canonical("/proc/self/exe").string());
  entries.getmodulefilenamea(0, name, 5);
  EXPECT_EQ(name, std::filesystem::canonical("/proc/self/exe").string().substr(0, 4))
      << "four bytes and the terminating zero";
}

}  // namespace
