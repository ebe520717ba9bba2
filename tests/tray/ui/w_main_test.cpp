// The main window with the scripted message-box and menu backends and the
// real tray-icon object on the shell stand-in.
#include <QImage>
#include <QSystemTrayIcon>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "decl/globals.h"
#include "platform/pb/codec.h"
#include "platform/pb/file_problem.h"
#include "platform/pb/message_box_script.h"
#include "platform/pb/profile.h"
#include "platform/pbui/global_functions.h"
#include "platform/pbui/layout_units.h"
#include "platform/pbui/runtime_error.h"
#include "platform/pbui/standard_host_functions.h"
#include "platform/win32/shell_notifyicon.h"
#include "platform/win32/user32_menu.h"
#include "pos/n_func.h"
#include "tests/support/file_text.h"
#include "tests/support/environment_variable.h"
#include "tests/support/utf8_text.h"
#include "tests/tray/ui/qt_app.h"
#include "tray/ui/w_main.h"

namespace fs = std::filesystem;

namespace {

// FindWindowA matches this title exactly, and Open uses it as the icon's tip and as both balloon
// texts.
const std::string title = "Corvane通信服务程序";
// The exit confirmation's text, compared whole by each test that asks it.
const std::string question = "关闭Corvane通信服务程序,它将会影响系统正常运行,您真的要退出吗?";

using xov_test::read_text_file;

// A left click in the middle of a control, as the window routes it.
void click(pb::ui::control& c) {
  // make_lparam packs a control-relative position, here the centre, so both the press and the
  // release land inside the control.
  const int32_t middle = pb::ui::make_lparam(c.pixel_width() / 2, c.pixel_height() / 2);
  c.send({pb::ui::WM_LBUTTONDOWN, pb::ui::MK_LBUTTON, middle});
  c.send({pb::ui::WM_LBUTTONUP, 0, middle});
}

// Each test gets a fresh temporary folder holding the settings file and the XDG config tree, a new
// gfunc, and a popup backend that records each menu and answers with menu_answer_.
class WMain : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_app();
    // The program's global image functions, which the style controls call.
    pb::ui::declare_standard_image_functions();
    // mkdtemp fills in the X's in place, giving each test its own folder.
    char pattern[] = "/tmp/xov_w_main_XXXXXX";
    folder_ = mkdtemp(pattern);
    // The autostart desktop entry is written under this directory, so the ticked-box tests find it
    // at folder_/xdg/autostart.
    setenv("XDG_CONFIG_DIRS", (folder_ / "xdg").c_str(), 1);
    gfunc = new n_func;
    gfunc->gs_apppath = folder_.string();
    // The settings file whose [start] section holds the autostart flag, read and written through
    // ProfileString.
    gfunc->initfile = (folder_ / "XOVREG.DLL").string();
    win32::set_popup_backend([this](const win32::popup_request& r) {
      menus_.push_back(r);
      // The default of 0 leaves the menu dismissed.
      return menu_answer_;
    });
  }
  void TearDown() override {
    // The window is destroyed and its pending posts are run before the popup backend and gfunc are
    // torn down, so nothing queued runs after them.
    window_.reset();
    QCoreApplication::processEvents();
    win32::set_popup_backend(nullptr);
    delete gfunc;
    gfunc = nullptr;
    unsetenv("XDG_CONFIG_DIRS");
    fs::remove_all(folder_);
  }

  // Replaces the application name and counts program_end calls instead of ending the program.
  // Calling it again destroys the previously opened window when window_ is reassigned.
  w_main& open_window(std::string appname = "xovreg") {
    w_main::services services = w_main::defaults();
    services.appname = [appname] { return appname; };
    services.program_end = [this] { ++program_ends_; };
    window_ = std::make_unique<w_main>(services);
    window_->Open();
    return *window_;
  }

  fs::path folder_;
  std::unique_ptr<w_main> window_;
  // Answers each message box with the value set by answer() and keeps every request for shown().
  pb::scripted_message_boxes boxes_;
  std::vector<win32::popup_request> menus_;
  uint32_t menu_answer_ = 0;
  // Rises only after the Yes answer's queued events have run.
  int program_ends_ = 0;
};

TEST_F(WMain, OpenPutsTheIconInTheTrayAndHides) {
  w_main& w = open_window();
  // Open leaves the window hidden, with exactly one icon, uid 100, on the window's handle.
  EXPECT_FALSE(w.shown());
  ASSERT_NE(w.screen(), nullptr);
  EXPECT_FALSE(w.screen()->isVisible());
  const auto icons = win32::notify_icons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].hwnd, w.Handle());
  EXPECT_EQ(icons[0].uid, 100u);
  EXPECT_EQ(icons[0].tip, title);
  EXPECT_EQ(icons[0].balloon_title, title);
  EXPECT_EQ(icons[0].balloon_text, title);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(WMain, ScreenIsTheFixedSizeTitledWindow) {
  w_main& w = open_window();
  QWidget* screen = w.screen();
  EXPECT_EQ(pb::from_qstring(screen->windowTitle()), title);
  EXPECT_EQ(screen->size(), QSize(pb::ui::units_to_pixels_x(2939), pb::ui::units_to_pixels_y(1804)));
  // Equal minimum and maximum sizes keep the frame from being resized.
  EXPECT_EQ(screen->minimumSize(), screen->maximumSize()) << "no resizable border";
  EXPECT_FALSE(screen->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(screen->windowFlags() & Qt::WindowMinimizeButtonHint);

  std::vector<const pb::ui::control*> tabbing;
  // Gathers only the direct children that accept tab focus.
  for (auto* child : screen->findChildren<pb::ui::control_widget*>(Qt::FindDirectChildrenOnly)) {
    if (child->focusPolicy() & Qt::TabFocus) tabbing.push_back(&child->shown());
  }
  ASSERT_EQ(tabbing.size(), 2u) << "only the exit button and the autostart box take the focus";
  for (auto* child : screen->findChildren<pb::ui::control_widget*>(Qt::FindDirectChildrenOnly)) {
    // Checks that the focus chain leads from the exit button straight to the autostart box.
    if (&child->shown() == w.cb_cancel) {
      const auto* next = dynamic_cast<pb::ui::control_widget*>(child->nextInFocusChain());
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(&next->shown(), static_cast<const pb::ui::control*>(w.cbx_1)) << "tab goes from the button to the box";
    }
  }
}

TEST_F(WMain, RightButtonOnTheIconPopsUpTheMenuAndDestroysIt) {
  w_main& w = open_window();
  const size_t menus_alive = win32::live_menus();
  // Through the shell: the icon's context activation posts 1024/100/517.
  QSystemTrayIcon* icon = win32::notify_icon_object(w.Handle(), 100);
  ASSERT_NE(icon, nullptr);
  emit icon->activated(QSystemTrayIcon::Context);
  QCoreApplication::processEvents();

  ASSERT_EQ(menus_.size(), 1u);
  const win32::popup_request& shown = menus_[0];
  EXPECT_EQ(shown.flags, 386u);
  EXPECT_EQ(shown.owner, w.Handle());
  ASSERT_EQ(shown.items.size(), 3u);
  EXPECT_EQ(shown.items[0].text, "打   开");
  EXPECT_EQ(shown.items[0].id, 1u);
  EXPECT_EQ(shown.items[1].flags, 2048u);
  EXPECT_EQ(shown.items[2].text, "退   出");
  EXPECT_EQ(shown.items[2].id, 3u);
  // The menu count is back where it was, so the popup menu was destroyed after its display.
  EXPECT_EQ(win32::live_menus(), menus_alive) << "the menu is destroyed after its display";
  EXPECT_FALSE(w.shown()) << "a dismissed menu changes nothing";
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(WMain, OpenItemAndDoubleClickShowTheWindowRestored) {
  w_main& w = open_window();
  menu_answer_ = 1;
  // Calls the handler directly with the wparam and lparam the icon posts, and item 1 comes back
  // from the menu.
  w.ue_mune(100, 517);
  EXPECT_TRUE(w.shown());
  EXPECT_TRUE(w.screen()->isVisible());

  w.Hide();
  // Minimising the shown window hides it to the tray, which needs the event loop to run.
  w.screen()->showMinimized();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.shown()) << "minimising hides the window to the tray";
  // 515 also shows the window, and takes it out of the minimised state.
  w.ue_mune(100, 515);
  EXPECT_TRUE(w.shown());
  EXPECT_FALSE(w.minimized());
}

TEST_F(WMain, OtherMouseMessagesDoNothing) {
  w_main& w = open_window();
  // None of these codes pops up a menu or shows the window.
  for (int32_t mouse : {512, 513, 514, 516, 518}) w.ue_mune(100, mouse);
  EXPECT_TRUE(menus_.empty());
  EXPECT_FALSE(w.shown());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(WMain, ExitItemAsksAndNoKeepsEverythingRunning) {
  w_main& w = open_window();
  menu_answer_ = 3;
  // 2 picks the second of the Yes/No buttons, the preselected No.
  boxes_.answer(2);
  w.ue_mune(100, 517);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  const pb::message_box_request& asked = boxes_.shown()[0];
  EXPECT_EQ(asked.title, "警告");
  EXPECT_EQ(asked.text, question);
  EXPECT_EQ(asked.icon, pb::Question);
  EXPECT_EQ(asked.buttons, pb::YesNo);
  EXPECT_EQ(asked.default_button, 2) << "No preselected";
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.closed());
  // After No, the close-query flag is 1, the window is open, the program runs on and the icon
  // remains.
  EXPECT_EQ(w.ii_return, 1);
  EXPECT_EQ(program_ends_, 0);
  EXPECT_EQ(win32::notify_icons().size(), 1u);
}

TEST_F(WMain, YesClosesTheWindowEndsTheProgramAndTheIconGoesWithIt) {
  w_main& w = open_window();
  menu_answer_ = 3;
  boxes_.answer(1);
  w.ue_mune(100, 517);
  // The window closes at once. program_end runs only after the queued events are processed.
  EXPECT_TRUE(w.closed());
  QCoreApplication::processEvents();
  EXPECT_EQ(program_ends_, 1);
  EXPECT_EQ(w.cbx_1, nullptr) << "the destroy event took the controls";
  EXPECT_EQ(w.screen(), nullptr);
  window_.reset();
  // Once the w_main object is destroyed, no icon remains.
  EXPECT_TRUE(win32::notify_icons().empty());
}

TEST_F(WMain, ExitButtonClickAsksTheSameQuestion) {
  w_main& w = open_window();
  w.Show();
  boxes_.answer(2);
  // A press and release over the button: its style service posts clicked.
  const int32_t inside = pb::ui::make_lparam(5, 5);
  w.cb_cancel->send({pb::ui::WM_LBUTTONDOWN, pb::ui::MK_LBUTTON, inside});
  w.cb_cancel->send({pb::ui::WM_LBUTTONUP, 0, inside});
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, question);
  EXPECT_FALSE(w.closed());
  EXPECT_TRUE(w.shown());
}

TEST_F(WMain, TitleBarCloseAndMinimiseHideWithoutAQuestion) {
  w_main& w = open_window();
  w.Show();
  w.screen()->close();  // the window manager's close: Alt+F4 or the close box
  QCoreApplication::processEvents();
  // The close box hides the window instead of closing it, asks nothing, and sets the close-query
  // flag to 1.
  EXPECT_FALSE(w.closed());
  EXPECT_FALSE(w.shown());
  EXPECT_EQ(w.ii_return, 1);

  w.Show();
  // SC_CLOSE and SC_MINIMIZE sent as system commands also only hide the window.
  w.send({w_main::WM_SYSCOMMAND, w_main::SC_CLOSE, 0});
  EXPECT_FALSE(w.shown());
  w.Show();
  w.send({w_main::WM_SYSCOMMAND, w_main::SC_MINIMIZE, 0});
  EXPECT_FALSE(w.shown());
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(win32::notify_icons().size(), 1u) << "the repeated add keeps the one icon";
  EXPECT_EQ(program_ends_, 0);
}

// The window is constructed but not opened, and each event is called by name so the flag can be
// traced step by step.
TEST_F(WMain, CloseQueryFlagFollowsTheEvents) {
  w_main::services services = w_main::defaults();
  services.appname = [] { return std::string("xovreg"); };
  w_main w(services);
  EXPECT_EQ(w.ii_return, 0) << "created";
  struct step {
    const char* event;
    pb::ui::message m;
    int16_t expected;
  };
  // Trace of the flag: shown gives 1, minimise 0, close 1, restore leaves the 1, and a hide with
  // wparam 0 keeps 1.
  const step steps[] = {
      {"ue_show", {w_main::WM_SHOWWINDOW, 1, 0}, 1},
      {"ue_syscommand", {w_main::WM_SYSCOMMAND, w_main::SC_MINIMIZE, 0}, 0},
      {"ue_syscommand", {w_main::WM_SYSCOMMAND, w_main::SC_CLOSE, 0}, 1},
      {"ue_syscommand", {w_main::WM_SYSCOMMAND, 61728, 0}, 1},  // restore: not touched
      {"ue_show", {w_main::WM_SHOWWINDOW, 0, 0}, 1},
  };
  for (const step& s : steps) {
    w.call_event(s.event, s.m);
    EXPECT_EQ(w.ii_return, s.expected) << s.event << " " << s.m.wparam;
  }
}

TEST_F(WMain, AnotherApplicationNameLeavesTheEventsInert) {
  // With another application name, Open shows the window and adds no icon.
  w_main& w = open_window("other");
  EXPECT_TRUE(win32::notify_icons().empty()) << "open adds no icon";
  EXPECT_TRUE(w.shown());
  w.ue_mune(100, 517);
  EXPECT_TRUE(menus_.empty());
  // The flag is cleared first so that any change made by ue_syscommand would show.
  w.ii_return = 0;
  w.ue_syscommand(w_main::SC_CLOSE, 0, 0);
  EXPECT_EQ(w.ii_return, 0);
}

TEST_F(WMain, AutostartBoxStartsFromTheSettingsFlag) {
  struct start {
    const char* settings;
    bool ticked;
  };
  // Only the exact value 1 under [start] ticks the box. An empty file, another section, 0 and yes
  // all leave it clear.
  const start cases[] = {
      {"", false},
      {"[XOVSOFT]\nvername=x\n", false},
      {"[start]\nxovreg=1\n", true},
      {"[start]\nxovreg=0\n", false},
      {"[start]\nxovreg=yes\n", false},
  };
  for (const start& c : cases) {
    // The settings are written before each open, and every pass opens a new window in place of the
    // previous one.
    std::ofstream(gfunc->initfile) << c.settings;
    w_main& w = open_window();
    EXPECT_EQ(w.cbx_1->Checked(), c.ticked) << c.settings;
  }
}

TEST_F(WMain, TickingTheBoxWritesTheDesktopEntryAndTheFlag) {
  w_main& w = open_window();
  ASSERT_FALSE(w.cbx_1->Checked());
  // The entry lies under the XDG directory set in SetUp and is named after the application name.
  const fs::path entry = folder_ / "xdg/autostart/xovreg.desktop";

  click(*w.cbx_1);
  EXPECT_TRUE(w.cbx_1->Checked());
  const std::string text = read_text_file(entry);
  // Exec names the running program by its canonical path, in quotes. Path is the application
  // folder.
  EXPECT_NE(text.find("Exec=\"" + fs::canonical("/proc/self/exe").string() + "\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Path=" + folder_.string() + "\n"), std::string::npos) << text;
  // The flag is saved as 1. The default ? would show it missing.
  EXPECT_EQ(pb::ProfileString(gfunc->initfile, "start", "xovreg", "?"), "1");

  // A second click removes the entry and saves 0.
  click(*w.cbx_1);
  EXPECT_FALSE(w.cbx_1->Checked());
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(pb::ProfileString(gfunc->initfile, "start", "xovreg", "?"), "0");
}

// The entry starts the program in its own folder also when the folder has a
// Chinese name, which the desktop reads in UTF-8 as the file system names it.
TEST_F(WMain, DesktopEntryStartsInAFolderWithAChineseName) {
  // The folder is never created. Only the Path line is checked, and it must carry the name's bytes
  // unchanged.
  gfunc->gs_apppath = (folder_ / xov_test::utf8(u8"收银台")).string();
  w_main& w = open_window();
  click(*w.cbx_1);
  ASSERT_TRUE(w.cbx_1->Checked());
  const std::string text = read_text_file(folder_ / "xdg/autostart/xovreg.desktop");
  EXPECT_NE(text.find("Path=" + gfunc->gs_apppath + "\n"), std::string::npos) << text;
}

// A folder whose name differs from its neighbour's only by a character the
// program's texts cannot carry (here a zero-width space) gets no entry, which
// would start the program in the neighbour's folder: the box is cleared
// before a message box and the log say why.
TEST_F(WMain, NoDesktopEntryForAFolderTheProgramsTextsCannotName) {
  const fs::path log = folder_ / "xovreg.log";
  const xov_test::environment_variable log_file("XOV_LOG_FILE", log.c_str());
  fs::create_directory(folder_ / "till");
  gfunc->gs_apppath = (folder_ / xov_test::utf8(u8"till\u200B")).string();
  fs::create_directory(gfunc->gs_apppath);
  w_main& w = open_window();
  std::vector<std::pair<std::string, bool>> said;  // each box's text, and whether the box was ticked then
  // Records each box's text together with whether the autostart box was ticked when that message
  // box appeared.
  pb::set_message_box_backend([&](const pb::message_box_request& r) {
    said.emplace_back(r.text, w.cbx_1->Checked());
    return 1;
  });
  click(*w.cbx_1);
  pb::set_message_box_backend(nullptr);
  EXPECT_FALSE(w.cbx_1->Checked());
  EXPECT_FALSE(fs::exists(folder_ / "xdg/autostart/xovreg.desktop"));
  // The flag is never written, so the default comes back.
  EXPECT_EQ(pb::ProfileString(gfunc->initfile, "start", "xovreg", "missing"), "missing");
  // The reason this check gives is the tail of both the box's text and the log line.
  const std::string because = pb::why_no_cp936_path(gfunc->gs_apppath);
  ASSERT_EQ(said.size(), 1u);
  // The box's text shows the folder with ? in place of the character it cannot carry, while the
  // log names the path as it is.
  EXPECT_EQ(said[0].first, "未能设置自动启动:the name of folder " + folder_.string() + "/till?" + because);
  EXPECT_FALSE(said[0].second) << "the box showed a tick the registry does not have";
  EXPECT_NE(read_text_file(log).find("autostart entry not made: the name of folder " + gfunc->gs_apppath + because),
            std::string::npos)
      << read_text_file(log);
}

TEST_F(WMain, RefusedRegistryChangeWritesNoFlagAndTheBoxShowsTheRealState) {
  fs::create_directories(folder_ / "xdg");
  // A plain file in place of the autostart directory makes writing the entry fail, so the box
  // stays clear and no flag is saved.
  std::ofstream(folder_ / "xdg/autostart") << "a file where the folder should be";
  w_main& w = open_window();
  click(*w.cbx_1);
  EXPECT_FALSE(w.cbx_1->Checked());
  EXPECT_EQ(pb::ProfileString(gfunc->initfile, "start", "xovreg", "missing"), "missing");

  // Ticked, and the entry cannot be removed.
  fs::remove(folder_ / "xdg/autostart");
  // A non-empty directory under the entry's name cannot be removed, so unticking fails: the box
  // stays ticked and the flag stays 1.
  fs::create_directories(folder_ / "xdg/autostart/xovreg.desktop/inside");
  pb::SetProfileString(gfunc->initfile, "start", "xovreg", "1");
  w_main& again = open_window();
  ASSERT_TRUE(again.cbx_1->Checked());
  click(*again.cbx_1);
  EXPECT_TRUE(again.cbx_1->Checked());
  EXPECT_EQ(pb::ProfileString(gfunc->initfile, "start", "xovreg", "?"), "1");
}

}  // namespace

namespace {

// The shown window as the screen draws it. With XOV_SCREENSHOT set, the
// picture is also saved there (the README's screenshot comes from a run
// under Xvfb).
TEST_F(WMain, ShownWindowDrawsTheLogoTheBackgroundAndTheControls) {
  w_main& w = open_window();
  menu_answer_ = 1;
  // Choosing item 1 shows the window before it is grabbed.
  w.ue_mune(100, 517);
  QCoreApplication::processEvents();
  const QImage shot = w.screen()->grab().toImage();
  if (const char* out = std::getenv("XOV_SCREENSHOT")) shot.save(QString::fromLocal8Bit(out), "PNG");

  const QColor background(237, 243, 255);  // 0xFFF3ED
  // Layout units are converted with the program's own conversion, so the probes follow the layout.
  const int logo_right = pb::ui::units_to_pixels_x(923);
  const int panel_left = pb::ui::units_to_pixels_x(2112);
  EXPECT_EQ(QColor(shot.pixel(logo_right + 20, 40)), background) << "window background between logo and panel";
  EXPECT_EQ(QColor(shot.pixel(0, 100)), QColor(128, 128, 128)) << "the picture's border";
  EXPECT_NE(QColor(shot.pixel(logo_right / 2, 30)), background) << "the logo";
  EXPECT_NE(QColor(shot.pixel(panel_left + 40, 100)), background) << "the side panel";

  // The box's tick area: white inside, grey frame.
  const int box_left = pb::ui::units_to_pixels_x(946);
  // The tick area's top centres a 13-pixel box in the 60-unit-high row that starts at 1540 units.
  const int box_top = pb::ui::units_to_pixels_y(1540) + (pb::ui::units_to_pixels_y(60) - 13) / 2;
  EXPECT_EQ(QColor(shot.pixel(box_left, box_top)), QColor(128, 128, 128));
  EXPECT_EQ(QColor(shot.pixel(box_left + 6, box_top + 1)), QColor(255, 255, 255));
}

}  // namespace

#include <QTimer>

#include "tray/app/open_w_main.h"

namespace {

// Start-up's window, from the icon's menu to the end of the message loop.
TEST_F(WMain, ExitFromTheMenuEndsTheMessageLoopAndTakesTheIconAway) {
  pb::ui::host_functions().clear();  // start-up itself declares what the window's controls call
  // Cleared so that the final check sees only this run's errors.
  pb::ui::clear_runtime_errors();
  open_w_main();
  // open_w_main creates and opens the window itself, so the test finds it by title.
  const win32::HWND hwnd = win32::FindWindowA(nullptr, title);
  ASSERT_NE(hwnd, 0u);
  QSystemTrayIcon* icon = win32::notify_icon_object(hwnd, 100);
  ASSERT_NE(icon, nullptr);

  menu_answer_ = 3;
  boxes_.answer(1);
  // The activation's post is delivered only inside exec, and the window's close is expected to end
  // exec.
  emit icon->activated(QSystemTrayIcon::Context);
  bool timed_out = false;
  QTimer guard;  // ends the loop should the window not
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&timed_out] {
    timed_out = true;
    QCoreApplication::quit();
  });
  // After ten seconds the guard quits the loop and flags the time-out.
  guard.start(10000);
  QApplication::exec();

  EXPECT_FALSE(timed_out) << "closing the window ends the loop";
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, question);
  EXPECT_TRUE(win32::notify_icons().empty());
  EXPECT_EQ(win32::FindWindowA(nullptr, title), 0u);
  EXPECT_TRUE(pb::ui::raised_runtime_errors().empty())
      << pb::ui::raised_runtime_errors().front().text << ": the side panel releases its picture";
}

// A settings file that cannot be written (here a name whose links form a
// loop) keeps the box's flag from being saved: the log says so, and the
// links stay as they were.
TEST_F(WMain, FlagThatCannotBeSavedIsLogged) {
  // initfile links to loop.ini, which links back to initfile's own name, so opening the settings
  // file fails with ELOOP.
  fs::create_symlink("loop.ini", gfunc->initfile);
  fs::create_symlink("XOVREG.DLL", folder_ / "loop.ini");
  const fs::path log = folder_ / "xovreg.log";
  ASSERT_EQ(setenv("XOV_LOG_FILE", log.c_str(), 1), 0);
  w_main& w = open_window();
  click(*w.cbx_1);
  unsetenv("XOV_LOG_FILE");
  EXPECT_TRUE(w.cbx_1->Checked()) << "the desktop entry was written";
  const std::string text = read_text_file(log);
  EXPECT_NE(text.find("autostart flag not saved in " + gfunc->initfile + ": " +
                      std::error_code(ELOOP, std::generic_category()).message()),
            std::string::npos)
      << text;
  // The failed write leaves both links as they were.
  EXPECT_EQ(fs::read_symlink(gfunc->initfile), "loop.ini");
  EXPECT_EQ(fs::read_symlink(folder_ / "loop.ini"), "XOVREG.DLL");
}

// Another user's settings file in a start-up folder every user may write is
// not saved to: the log names it, whose it is and why, once however often
// the box is clicked.
TEST_F(WMain, FlagNotSavedToAnotherUsersSettingsFileIsNamedOnceWithWhoseItIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  // Any uid other than root's serves here.
  constexpr uid_t kOther = 4303;
  std::ofstream(gfunc->initfile) << "[start]\nxovreg=0\n";
  ASSERT_EQ(::chown(gfunc->initfile.c_str(), kOther, kOther), 0);
  // Makes the test folder writable by every user, the condition the refusal names.
  fs::permissions(folder_, fs::perms::all);
  const fs::path log = folder_ / "xovreg.log";
  ASSERT_EQ(setenv("XOV_LOG_FILE", log.c_str(), 1), 0);
  w_main& w = open_window();
  click(*w.cbx_1);
  // Two clicks, but the refusal must appear only once.
  click(*w.cbx_1);
  unsetenv("XOV_LOG_FILE");
  // Restores ordinary permissions before the checks.
  fs::permissions(folder_, fs::perms(0755));
  const std::string refusal = "autostart flag not saved in " + gfunc->initfile + ": refused: it belongs to user " +
                              pb::user_name(kOther) + ", and its folder " + folder_.string() +
                              " may be written by every user";
  EXPECT_EQ(xov_test::occurrences(read_text_file(log), refusal), 1u) << read_text_file(log);
  // The other user's file keeps its content.
  EXPECT_EQ(read_text_file(gfunc->initfile), "[start]\nxovreg=0\n");
}

}  // namespace
