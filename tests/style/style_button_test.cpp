// The style button and its base service: mouse states and clicks, the
// owner-draw style word, binding and replacing services, layout rectangles,
// colour splitting and the icons the service owns.
#include <string>
#include <vector>

#include "style/n_cst_buttonsrv_newstyle_gradient.h"
#include "tests/style/style_fixture.h"

namespace {

using pb::ui::WM_LBUTTONDBLCLK;
using pb::ui::WM_LBUTTONDOWN;
using pb::ui::WM_LBUTTONUP;
using pb::ui::WM_MOUSEMOVE;

class style_button : public style_fixture {
 protected:
  // Counts clicked events; each one also records whether the release that
  // posted it had already been handled (no capture, not pushed).
  void count_clicks(u_newstyle_button& b) {
    // b is captured by reference. Placed buttons stay in the window until close_controls.
    b.define_event("clicked", [this, &b](const pb::ui::message&) {
      ++clicks;
      // The flag is ANDed, so one click fired while the mouse is still captured or the service
      // still pushed fails the case. A button without a service counts as released.
      after_release = after_release && pb::ui::current_runtime().capture() == 0 &&
                      (b.service() == nullptr || !b.service()->pushed());
      return 0;
    });
  }
  int clicks = 0;
  bool after_release = true;
};

TEST_F(style_button, mouse_sequences_give_states_and_clicks) {
  // With the button at (20,20) and 75x31, inside is button point (10,10), elsewhere_inside is
  // (40,20), and outside is window point (200,150), beyond the button.
  enum where { inside, elsewhere_inside, outside };
  struct step {
    uint32_t msg;
    where at;
  };
  struct sequence_case {
    const char* name;
    std::vector<step> steps;
    bool pushed, hot;
    int clicks;
  };
  // The cases show several rules. A release clears hot even inside, and hot returns only with the
  // next move. Leaving while pressed clears pushed, and re-entering makes the button hot but not
  // pushed again. A release inside after a press still clicks, even when the press was outside. A
  // double click acts as a press, so its release clicks a second time.
  const sequence_case cases[] = {
      {"hover", {{WM_MOUSEMOVE, inside}}, false, true, 0},
      {"hover and leave", {{WM_MOUSEMOVE, inside}, {WM_MOUSEMOVE, outside}}, false, false, 0},
      {"press held, moving within", {{WM_MOUSEMOVE, inside}, {WM_LBUTTONDOWN, inside}, {WM_MOUSEMOVE, elsewhere_inside}},
       true, true, 0},
      {"press and release inside", {{WM_MOUSEMOVE, inside}, {WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}}, false,
       false, 1},
      {"press, release, move again",
       {{WM_MOUSEMOVE, inside}, {WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}, {WM_MOUSEMOVE, elsewhere_inside}},
       false, true, 1},
      {"press without a move first", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}}, false, false, 1},
      {"press, leave, release outside",
       {{WM_MOUSEMOVE, inside}, {WM_LBUTTONDOWN, inside}, {WM_MOUSEMOVE, outside}, {WM_LBUTTONUP, outside}}, false,
       false, 0},
      {"press, leave, re-enter",
       {{WM_MOUSEMOVE, inside}, {WM_LBUTTONDOWN, inside}, {WM_MOUSEMOVE, outside}, {WM_MOUSEMOVE, inside}}, false,
       true, 0},
      {"press, leave, re-enter, release",
       {{WM_MOUSEMOVE, inside},
        {WM_LBUTTONDOWN, inside},
        {WM_MOUSEMOVE, outside},
        {WM_MOUSEMOVE, inside},
        {WM_LBUTTONUP, inside}},
       false, false, 1},
      {"press outside, move in, release inside",
       {{WM_MOUSEMOVE, outside}, {WM_LBUTTONDOWN, outside}, {WM_MOUSEMOVE, inside}, {WM_LBUTTONUP, inside}}, false,
       false, 1},
      {"double click",
       {{WM_MOUSEMOVE, inside},
        {WM_LBUTTONDOWN, inside},
        {WM_LBUTTONUP, inside},
        {WM_LBUTTONDBLCLK, inside},
        {WM_LBUTTONUP, inside}},
       false, false, 2},
      {"second press of a double click leaves it unpushed",
       {{WM_MOUSEMOVE, inside}, {WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}, {WM_LBUTTONDBLCLK, inside}}, false,
       false, 1},
  };
  for (const sequence_case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    after_release = true;
    u_newstyle_button& b = place_button(75, 31);
    count_clicks(b);
    for (const step& s : c.steps) {
      const int32_t x = s.at == outside ? 200 : b.pixel_x() + (s.at == inside ? 10 : 40);
      const int32_t y = s.at == outside ? 150 : b.pixel_y() + (s.at == inside ? 10 : 20);
      // Every message except WM_LBUTTONUP carries MK_LBUTTON, including moves after a release.
      mouse(s.msg, x, y, s.msg == WM_LBUTTONUP ? 0 : pb::ui::MK_LBUTTON);
    }
    EXPECT_EQ(b.service()->pushed(), c.pushed);
    EXPECT_EQ(b.service()->hot(), c.hot);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_TRUE(after_release);
    // The platform's own pressed state is never set, because the service does the pushing.
    EXPECT_FALSE(b.platform_pressed());
    // Controls are closed between cases so that each case starts with a fresh button and no
    // capture.
    w->close_controls();
  }
}

TEST_F(style_button, press_and_double_click_are_handled_and_keys_are_not_forwarded) {
  u_newstyle_button& b = place_button(75, 31);
  // Down and double click return 1 and so count as handled, while up returns 0.
  EXPECT_EQ(b.send({WM_LBUTTONDOWN, 1, pb::ui::make_lparam(5, 5)}), 1);
  EXPECT_EQ(b.send({WM_LBUTTONDBLCLK, 1, pb::ui::make_lparam(5, 5)}), 1);
  EXPECT_EQ(b.send({WM_LBUTTONUP, 0, pb::ui::make_lparam(5, 5)}), 0);
  pb::ui::current_runtime().set_key_down(pb::ui::VK_SPACE, true);
  pb::ui::current_runtime().set_message_return_value(7);
  // The button's keydown returns the runtime's message return value (7) and leaves the service
  // unpushed, so the key never reaches the service.
  EXPECT_EQ(b.ue_keydown(pb::ui::VK_SPACE, 0), 7);
  EXPECT_FALSE(b.service()->pushed());
  pb::ui::current_runtime().set_message_return_value(std::nullopt);
  // Once the return value is cleared, keyup gives 0.
  EXPECT_EQ(b.ue_keyup(pb::ui::VK_SPACE, 0), 0);
}

// A button that forwarded its keys would get this from the service.
TEST_F(style_button, service_keyboard_press_and_release) {
  u_newstyle_button& b = place_button(75, 31);
  count_clicks(b);
  n_cst_buttonsrv_newstyle& service = *b.service();
  // The service checks the runtime's key state, so a keydown without a held key gives 0 and does
  // not push.
  EXPECT_EQ(service.ue_keydown(pb::ui::VK_SPACE, 0), 0) << "no key held";
  EXPECT_FALSE(service.pushed());
  pb::ui::current_runtime().set_key_down(pb::ui::VK_RETURN, true);
  EXPECT_EQ(service.ue_keydown(pb::ui::VK_RETURN, 0), 1);
  EXPECT_TRUE(service.pushed());
  // While the button is pushed, another key down also returns 1.
  EXPECT_EQ(service.ue_keydown(pb::ui::VK_SPACE, 0), 1);
  pb::ui::current_runtime().set_key_down(pb::ui::VK_RETURN, false);
  // Key up unpushes the button and posts the click, which arrives only after process_pending.
  EXPECT_EQ(service.ue_keyup(pb::ui::VK_RETURN, 0), 0);
  EXPECT_FALSE(service.pushed());
  pb::ui::current_runtime().process_pending();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b.redraw());
}

TEST_F(style_button, parent_window_of_a_control) {
  u_newstyle_button& b = place_button(75, 31);
  // The button's parent window is w. The window itself has none, so the call gives null and raises
  // one null-object-reference error.
  EXPECT_EQ(b.service()->of_getparentwindow(&b), w.get());
  EXPECT_EQ(b.service()->of_getparentwindow(w.get()), nullptr);
  ASSERT_EQ(pb::ui::raised_runtime_errors().size(), 1u);
  EXPECT_EQ(pb::ui::raised_runtime_errors()[0].number, pb::ui::error_null_object_reference);
}

TEST_F(style_button, owner_draw_style_word) {
  u_newstyle_button& b = place_button(75, 31);
  n_cst_buttonsrv_newstyle& service = *b.service();
  // The bits above BS_TYPEMASK are kept so that each case can check they are left untouched.
  const uint32_t high_bits = b.style() & ~pb::ui::BS_TYPEMASK;
  EXPECT_EQ(b.style() & pb::ui::BS_TYPEMASK, pb::ui::BS_OWNERDRAW);
  struct style_case {
    uint32_t before;
    std::optional<bool> owner_draw;
    uint32_t after;
  };
  // true ORs in 11 (1 or 0 become 11). false and null remove the 11 bits only when all of them are
  // set, so 15 becomes 4 and 11 becomes 0, while 4 and 1 stay.
  const style_case cases[] = {
      {1, true, 11}, {0, true, 11}, {11, false, 0}, {15, false, 4}, {15, std::nullopt, 4}, {4, false, 4}, {1, false, 1},
  };
  for (const style_case& c : cases) {
    b.set_style(high_bits | c.before);
    service.of_setbuttonownerdraw(c.owner_draw);
    EXPECT_EQ(b.style(), high_bits | c.after) << c.before;
  }
  // of_bitor is a plain 32-bit unsigned OR, so all-ones stays all-ones.
  EXPECT_EQ(service.of_bitor(0, 11), 11u);
  EXPECT_EQ(service.of_bitor(4294967295u, 0), 4294967295u);
}

TEST_F(style_button, styles_bind_services_by_class_name) {
  struct style_case {
    std::optional<int16_t> style;
    const char* service_class;
  };
  // 0, 2 and 3 pick the base, gradient and xp services. An unknown 7 and a null style fall back to
  // the base service.
  const style_case cases[] = {
      {0, "n_cst_buttonsrv_newstyle"},    {2, "n_cst_buttonsrv_newstyle_gradient"},
      {3, "n_cst_buttonsrv_newstyle_xp"}, {7, "n_cst_buttonsrv_newstyle"},
      {std::nullopt, "n_cst_buttonsrv_newstyle"},
  };
  u_newstyle_button& b = place_button(75, 31);
  // A newly placed button binds the gradient service.
  EXPECT_EQ(b.service()->ClassName(), "n_cst_buttonsrv_newstyle_gradient");
  for (const style_case& c : cases) {
    b.of_setnewstyle(c.style);
    ASSERT_NE(b.service(), nullptr);
    EXPECT_EQ(b.service()->ClassName(), c.service_class);
    EXPECT_EQ(b.style() & pb::ui::BS_TYPEMASK, pb::ui::BS_OWNERDRAW);
  }
  EXPECT_TRUE(pb::ui::raised_runtime_errors().empty());
}

TEST_F(style_button, flat_style_fails_and_leaves_a_standard_button) {
  u_newstyle_button& b = place_button(75, 31);
  count_clicks(b);
  // The flat service cannot be created. The service becomes null, one cannot-create error is
  // raised, and the type returns to a push button.
  b.of_setnewstyle(u_newstyle_button::flatstyle);
  EXPECT_EQ(b.service(), nullptr);
  ASSERT_EQ(pb::ui::raised_runtime_errors().size(), 1u);
  EXPECT_EQ(pb::ui::raised_runtime_errors()[0].number, pb::ui::error_cannot_create_object);
  EXPECT_EQ(b.style() & pb::ui::BS_TYPEMASK, pb::ui::BS_PUSHBUTTON);
  b.of_removenewstyle();
  // With no style service, the platform handles the press itself, and the release still gives a
  // click.
  mouse(WM_LBUTTONDOWN, b.pixel_x() + 5, b.pixel_y() + 5, pb::ui::MK_LBUTTON);
  EXPECT_TRUE(b.platform_pressed());
  mouse(WM_LBUTTONUP, b.pixel_x() + 5, b.pixel_y() + 5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(style_button, later_changes_of_the_variables_wait_for_a_new_service) {
  u_newstyle_button& b = place_button(75, 31);
  // Changing the button's icon name and size after binding leaves the bound service at no icon and
  // size 16. Only a new of_setnewstyle copies the new values.
  b.normaliconame = "sort!";
  b.icosize = 24;
  EXPECT_EQ(b.service()->normal_icon(), 0u);
  EXPECT_EQ(b.service()->icosize, 16);
  b.of_setnewstyle(u_newstyle_button::gradientstyle);
  EXPECT_NE(b.service()->normal_icon(), 0u);
  EXPECT_EQ(b.service()->icosize, 24);
  EXPECT_EQ(*b.service()->normaliconame, "sort!");
}

TEST_F(style_button, icons_are_destroyed_exactly_once) {
  // Icon counts are compared with the state at the start, since other code may already hold icons.
  const gdi::Counts before = gdi::counts(gdi::Kind::icon);
  auto button = std::make_unique<u_newstyle_button>();
  button->normaliconame = "sort!";
  button->mmoveiconame = "Custom038!";
  u_newstyle_button& b = place_button(75, 31, std::move(button));
  ASSERT_NE(b.service()->normal_icon(), 0u);
  ASSERT_NE(b.service()->move_icon(), 0u);
  // The normal icon and the move icon add two live icons.
  EXPECT_EQ(gdi::counts(gdi::Kind::icon).live(), before.live() + 2);
  // Switching to xp destroys the two old icons and makes two new ones, so the live count stays at
  // +2 and four are destroyed by the end.
  b.of_setnewstyle(u_newstyle_button::xpstyle);
  EXPECT_EQ(gdi::counts(gdi::Kind::icon).live(), before.live() + 2);
  b.of_removenewstyle();
  // A second removal destroys nothing more, and bad_destroys stays unchanged.
  b.of_removenewstyle();
  EXPECT_EQ(gdi::counts(gdi::Kind::icon).live(), before.live());
  w->close_controls();
  const gdi::Counts after = gdi::counts(gdi::Kind::icon);
  EXPECT_EQ(after.live(), before.live());
  EXPECT_EQ(after.destroyed - before.destroyed, 4);
  EXPECT_EQ(after.bad_destroys, before.bad_destroys);
}

TEST_F(style_button, calc_rect_splits_off_the_icon_strip) {
  struct layout_case {
    int16_t align;
    gdi::Rect icon, text;
  };
  // With a 16-pixel icon on 75x31, align 0 gives a left strip and text from 17 after a one-pixel
  // gap. Align 2 puts the icon at 75-16=59 with text ending at 58. Align 3 puts it at 31-16=15
  // with text ending at 14. Aligns 4 and 9 give both rectangles the whole client area.
  const layout_case cases[] = {
      {0, {0, 0, 16, 31}, {17, 0, 75, 31}},  {1, {0, 0, 75, 16}, {0, 17, 75, 31}},
      {2, {59, 0, 75, 31}, {0, 0, 58, 31}},  {3, {0, 15, 75, 31}, {0, 0, 75, 14}},
      {4, {0, 0, 75, 31}, {0, 0, 75, 31}},   {9, {0, 0, 75, 31}, {0, 0, 75, 31}},
  };
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.align);
    auto button = std::make_unique<u_newstyle_button>();
    button->normaliconame = "sort!";
    button->ico_align = c.align;
    u_newstyle_button& b = place_button(75, 31, std::move(button));
    EXPECT_EQ(b.service()->icon_rect(), c.icon);
    EXPECT_EQ(b.service()->text_rect(), c.text);
    // After the resize the client rectangle grows to 90x40, but the icon rectangle keeps its
    // values from binding.
    b.Resize(pb::ui::pixels_to_units_x(90), pb::ui::pixels_to_units_y(40));
    EXPECT_EQ(b.service()->client_rect(), (gdi::Rect{0, 0, 90, 40}));
    EXPECT_EQ(b.service()->icon_rect(), c.icon);
    w->close_controls();
  }
}

TEST_F(style_button, calc_rect_icon_size_zero) {
  auto without_icon = std::make_unique<u_newstyle_button>();
  without_icon->icosize = 0;
  u_newstyle_button& plain = place_button(75, 31, std::move(without_icon));
  EXPECT_EQ(plain.service()->icosize, 0);
  // Without an icon and with size 0, the text takes the whole client area and the icon rectangle
  // is empty.
  EXPECT_EQ(plain.service()->text_rect(), (gdi::Rect{0, 0, 75, 31}));
  EXPECT_EQ(plain.service()->icon_rect(), (gdi::Rect{0, 0, 0, 0}));
  auto with_icon = std::make_unique<u_newstyle_button>();
  with_icon->icosize = 0;
  with_icon->normaliconame = "sort!";
  u_newstyle_button& iconed = place_button(75, 31, std::move(with_icon));
  // With an icon name, the service uses size 16 although the button's own icosize stays 0.
  EXPECT_EQ(iconed.service()->icosize, 16);
  EXPECT_EQ(iconed.icosize, 0);
}

TEST_F(style_button, colortorgb_splits_without_clamping) {
  struct colour_case {
    int32_t colour;
    int16_t red, green, blue;
  };
  // Red is the low byte, then green, then blue: 0x00F9D1B4 gives B4=180, D1=209, F9=249. Blue is
  // all bits above 16, not masked, so 0x01000000 gives 256.
  const colour_case cases[] = {
      {0x00F9D1B4, 180, 209, 249}, {0, 0, 0, 0}, {0x00FFFFFF, 255, 255, 255},
      {0x000000FF, 255, 0, 0},     {0x01000000, 0, 0, 256},
  };
  // A service that is not bound to a button is enough for the colour split.
  n_cst_buttonsrv_newstyle service;
  for (const colour_case& c : cases) {
    // The -1 presets show that every output is written.
    int16_t red = -1, green = -1, blue = -1;
    service.of_colortorgb(c.colour, red, green, blue);
    EXPECT_EQ(red, c.red) << c.colour;
    EXPECT_EQ(green, c.green) << c.colour;
    EXPECT_EQ(blue, c.blue) << c.colour;
  }
}

TEST_F(style_button, focus_on_binding_and_focus_rectangle) {
  auto default_button = std::make_unique<u_newstyle_button>();
  default_button->set_default(true);
  default_button->havefocusrect = true;
  u_newstyle_button& b = place_button(75, 31, std::move(default_button));
  // A default, enabled button takes the focus when it is bound.
  EXPECT_TRUE(b.has_focus());
  // The focus rectangle runs 2 pixels inside the client area.
  std::vector<gdi::ColorRef> column_with_focus;
  // Column x=2, rows 3 to 27, lies on the focus rectangle's left edge.
  for (int32_t y = 3; y < 28; ++y) column_with_focus.push_back(pixel(b, 2, y));

  auto disabled_default = std::make_unique<u_newstyle_button>();
  disabled_default->set_default(true);
  disabled_default->set_enabled(false);
  u_newstyle_button& other = place_button(75, 31, std::move(disabled_default));
  // A disabled default button does not take the focus, and b keeps it.
  EXPECT_FALSE(other.has_focus());
  EXPECT_TRUE(b.has_focus());

  auto plain = std::make_unique<u_newstyle_button>();
  u_newstyle_button& c = place_button(75, 31, std::move(plain));
  c.SetFocus();
  std::vector<gdi::ColorRef> column_without;
  for (int32_t y = 3; y < 28; ++y) column_without.push_back(pixel(c, 2, y));
  // c has the focus but no focus rectangle, so its column differs from the one b showed.
  EXPECT_NE(column_with_focus, column_without);
  EXPECT_EQ(pixel(c, 2, 15), 0x00F9FEFFu);
  // b, which lost the focus to c, and c now show the same colour at (2,15).
  EXPECT_EQ(pixel(b, 2, 15), 0x00F9FEFFu);
}

TEST_F(style_button, unbound_base_service_paints_nothing_but_keeps_states) {
  u_newstyle_button& b = place_button(75, 31);
  // The base service paints nothing, so after a repaint the canvas keeps the system button face
  // colour, yet hot, push and click handling still work.
  b.of_setnewstyle(u_newstyle_button::normalstyle);
  b.invalidate(true);
  pb::ui::current_runtime().process_pending();
  EXPECT_EQ(pixel(b, 2, 15), gdi::GetSysColor(gdi::COLOR_BTNFACE));
  count_clicks(b);
  mouse(WM_MOUSEMOVE, b.pixel_x() + 5, b.pixel_y() + 5);
  mouse(WM_LBUTTONDOWN, b.pixel_x() + 5, b.pixel_y() + 5, pb::ui::MK_LBUTTON);
  mouse(WM_LBUTTONUP, b.pixel_x() + 5, b.pixel_y() + 5);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
