// The user32 stand-ins the main window declares: windows by title, shown by
// command, messages posted to them, and pop-up menus built item by item.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "platform/win32/user32_menu.h"
#include "platform/win32/user32_window.h"
#include "tests/tray/ui/qt_app.h"

namespace {

struct test_window {
  explicit test_window(std::string title) {
    // The callbacks answer the title lookup, record each show command, and record each delivered
    // message as (message, wparam, lparam).
    hwnd = win32::register_window({[title] { return title; }, [this](int32_t c) { commands.push_back(c); },
                                   [this](uint32_t m, uint32_t w, int32_t l) { messages.emplace_back(m, w, l); }});
  }
  ~test_window() { win32::unregister_window(hwnd); }
  win32::HWND hwnd = 0;
  std::vector<int32_t> commands;
  std::vector<std::tuple<uint32_t, uint32_t, int32_t>> messages;
};

class User32 : public ::testing::Test {
 protected:
  void SetUp() override { qt_app(); }
  // The menu test's popup backend captures its locals by reference, so it is cleared here before
  // those locals go.
  void TearDown() override { win32::set_popup_backend(nullptr); }
};

TEST_F(User32, WindowsAreFoundByExactTitleAndShownByCommand) {
  test_window main("Corvane通信服务程序");
  test_window other("Corvane");
  EXPECT_EQ(win32::FindWindowA(nullptr, "Corvane通信服务程序"), main.hwnd);
  EXPECT_EQ(win32::FindWindowA(nullptr, "Corvane"), other.hwnd);
  // Title matching is exact and case-sensitive, so a lowercased title finds nothing.
  EXPECT_EQ(win32::FindWindowA(nullptr, "corvane"), 0u);
  EXPECT_EQ(win32::ShowWindow(main.hwnd, win32::SW_SHOWNORMAL), 1);
  EXPECT_EQ(main.commands, std::vector<int32_t>{1});
  EXPECT_EQ(win32::ShowWindow(0, win32::SW_SHOWNORMAL), 0) << "no window, nothing happens";
}

TEST_F(User32, PostedMessagesRunLaterAndOnlyForLiveWindows) {
  auto gone = std::make_unique<test_window>("gone");
  test_window live("live");
  const win32::HWND gone_handle = gone->hwnd;
  EXPECT_EQ(win32::PostMessageA(live.hwnd, 1024, 100, 517), 1);
  // The handle is still registered here, so the post is accepted even though the window is gone
  // before delivery.
  EXPECT_EQ(win32::PostMessageA(gone_handle, 1024, 100, 517), 1);
  gone.reset();
  // Once the window is unregistered, the handle is refused at post time.
  EXPECT_EQ(win32::PostMessageA(gone_handle, 1024, 100, 517), 0);
  EXPECT_TRUE(live.messages.empty());
  // Delivery waits for the event loop. The live window then gets exactly its own message.
  QCoreApplication::processEvents();
  ASSERT_EQ(live.messages.size(), 1u);
  EXPECT_EQ(live.messages[0], std::make_tuple(1024u, 100u, 517));
}

TEST_F(User32, PopupMenuShowsTheAppendedItemsAndReturnsTheChoice) {
  test_window owner("owner");
  std::optional<win32::popup_request> asked;
  uint32_t answer = 3;
  win32::set_popup_backend([&](const win32::popup_request& r) {
    asked = r;
    return answer;
  });
  // The test checks the change in the count, not its absolute value.
  const size_t menus_before = win32::live_menus();
  const win32::HMENU menu = win32::CreatePopupMenu();
  win32::AppendMenuA(menu, 0, 1, "打   开");
  // The separator keeps its flags but loses its text.
  win32::AppendMenuA(menu, win32::MF_SEPARATOR, 2, "ignored");
  win32::AppendMenuA(menu, 0, 3, "退   出");
  EXPECT_EQ(win32::live_menus(), menus_before + 1);

  // With flags 386 the backend's answer is only returned. The owner gets no message: after the
  // TPM_RIGHTBUTTON call, exactly one message is counted.
  EXPECT_EQ(win32::TrackPopupMenu(menu, 386, 40, 50, 0, owner.hwnd, nullptr), 3u);
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->x, 40);
  EXPECT_EQ(asked->y, 50);
  EXPECT_EQ(asked->owner, owner.hwnd);
  ASSERT_EQ(asked->items.size(), 3u);
  EXPECT_EQ(asked->items[0].text, "打   开");
  EXPECT_EQ(asked->items[1].flags, win32::MF_SEPARATOR);
  EXPECT_EQ(asked->items[1].text, "");
  EXPECT_EQ(asked->items[2].id, 3u);

  answer = 0;
  EXPECT_EQ(win32::TrackPopupMenu(menu, 386, 0, 0, 0, owner.hwnd, nullptr), 0u) << "dismissed";
  answer = 1;
  EXPECT_EQ(win32::TrackPopupMenu(menu, win32::TPM_RIGHTBUTTON, 0, 0, 0, owner.hwnd, nullptr), 1u);
  QCoreApplication::processEvents();
  ASSERT_EQ(owner.messages.size(), 1u) << "without TPM_RETURNCMD the choice goes to the owner as WM_COMMAND";
  EXPECT_EQ(owner.messages[0], std::make_tuple(win32::WM_COMMAND, 1u, 0));

  asked.reset();
  // Without an owner the backend is never asked and the result is 0.
  EXPECT_EQ(win32::TrackPopupMenu(menu, 386, 0, 0, 0, 0, nullptr), 0u) << "a menu without owner is not shown";
  EXPECT_FALSE(asked.has_value());

  EXPECT_EQ(win32::DestroyMenu(menu), 1);
  // A second destroy fails with 0, and so does appending to the destroyed menu.
  EXPECT_EQ(win32::DestroyMenu(menu), 0);
  EXPECT_EQ(win32::live_menus(), menus_before);
  EXPECT_EQ(win32::AppendMenuA(menu, 0, 4, "late"), 0);
}

}  // namespace
