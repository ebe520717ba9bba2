// Placement of icon and caption shared by both looks, and the context
// state they leave behind.
#include <string>

#include "style/icon_and_caption.h"
#include "style/n_cst_buttonsrv_newstyle_gradient.h"
#include "style/n_cst_buttonsrv_newstyle_xp.h"
#include "tests/style/style_fixture.h"

namespace {

// A one-letter literal assigned to a std::string draws a false -Wrestrict
// warning from GCC 12 at -O3; a std::string literal ("x"s) does not.
using namespace std::string_literals;

// layout_icon_and_caption is called directly, with no window. For each unpushed case with an icon,
// y is floor((height - size) / 2) + 1 and the caption's left edge is size + 4. For example, (31 -
// 16) / 2 = 7 gives y = 8, and (10 - 13) / 2 = -1.5 floors to -2, giving y = -1.
TEST(icon_and_caption_layout, places_icon_and_caption) {
  struct layout_case {
    const char* name;
    int32_t width, height;
    uint16_t size;
    const char* text;
    bool pushed, enabled;
    uint32_t normal_icon;
    int16_t x, y;
    int32_t text_left, text_top;
  };
  // Pushing moves the icon and caption one pixel right and down, but only while enabled. An empty
  // caption centres the icon across the width: (80 - 16) / 2 = 32, and (79 - 16) / 2 floors to 31.
  const layout_case cases[] = {
      {"31 high, 16-pixel icon", 75, 31, 16, "OK", false, true, 5, 6, 8, 20, 0},
      {"pushed moves one right and down", 75, 31, 16, "OK", true, true, 5, 7, 9, 21, 1},
      {"pushed while disabled stays", 75, 31, 16, "OK", true, false, 5, 6, 8, 20, 0},
      {"icon size 19", 75, 31, 19, "OK", false, true, 5, 3, 7, 23, 0},
      {"icon size 20", 75, 31, 20, "OK", false, true, 5, 4, 6, 24, 0},
      {"empty caption centres the icon", 80, 31, 16, "", false, true, 5, 32, 8, 20, 0},
      {"empty caption, pushed", 80, 31, 16, "", true, true, 5, 33, 9, 21, 1},
      {"odd difference rounds down", 79, 31, 16, "", false, true, 5, 31, 8, 20, 0},
      {"icon taller than the button", 75, 10, 16, "OK", false, true, 5, 6, -2, 20, 0},
      {"odd negative difference rounds down", 75, 10, 13, "OK", false, true, 5, 9, -1, 17, 0},
      {"no normal icon: caption over the whole face", 75, 31, 16, "OK", false, true, 0, 6, 8, 0, 0},
  };
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.name);
    icon_and_caption_input in;
    in.client = {0, 0, c.width, c.height};
    in.icon_size = c.size;
    in.text = c.text;
    in.pushed = c.pushed;
    in.enabled = c.enabled;
    in.normal_icon = c.normal_icon;
    const icon_and_caption_layout at = layout_icon_and_caption(in);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
    EXPECT_EQ(at.text_rect.left, c.text_left);
    EXPECT_EQ(at.text_rect.top, c.text_top);
  }
}

class icon_and_caption_drawing : public style_fixture {};

// The icon name makes the icon path run in both looks. After drawing, the context must hold the
// font and text colour it had before, and its background mode is left transparent.
TEST_F(icon_and_caption_drawing, both_looks_put_back_font_and_text_colour) {
  auto button = std::make_unique<u_newstyle_button>();
  button->normaliconame = "sort!";
  u_newstyle_button& b = place_button(75, 31, std::move(button));
  for (int16_t style : {u_newstyle_button::gradientstyle, u_newstyle_button::xpstyle}) {
    for (bool enabled : {true, false}) {
      SCOPED_TRACE(testing::Message() << "style " << style << (enabled ? " enabled" : " disabled"));
      b.set_enabled(enabled);
      b.of_setnewstyle(style);
      // Each case draws on a fresh memory context, so state left by one draw cannot carry into the
      // next.
      const gdi::Handle dc = gdi::CreateCompatibleDC(0);
      const gdi::Handle bitmap = gdi::CreateCompatibleBitmap(dc, 75, 31);
      const gdi::Handle old_bitmap = gdi::SelectObject(dc, bitmap);
      const auto draw = [&] {
        if (style == u_newstyle_button::gradientstyle) {
          static_cast<n_cst_buttonsrv_newstyle_gradient*>(b.service())->of_drawicoandtxt(static_cast<int32_t>(dc));
        } else {
          static_cast<n_cst_buttonsrv_newstyle_xp*>(b.service())->of_drawicoandtxt(static_cast<int32_t>(dc));
        }
      };
      // A fresh context gets back the font it was made with.
      const gdi::Handle own_font = gdi::current_font(dc);
      draw();
      EXPECT_EQ(gdi::current_font(dc), own_font);
      gdi::LogFont entry;
      entry.face = "Entry";
      const gdi::Handle entry_font = gdi::CreateFontIndirectA(entry);
      // The second draw uses a font and text colour chosen by the caller, both of which must
      // survive the draw.
      gdi::SelectObject(dc, entry_font);
      gdi::SetTextColor(dc, 0x00123456);
      draw();
      EXPECT_EQ(gdi::current_font(dc), entry_font);
      EXPECT_EQ(gdi::GetTextColor(dc), 0x00123456u);
      EXPECT_EQ(gdi::GetBkMode(dc), gdi::TRANSPARENT);
      // The original bitmap is selected back before the test bitmap is deleted. The test font is
      // deleted only after the context holding it is gone.
      gdi::SelectObject(dc, old_bitmap);
      gdi::DeleteObject(bitmap);
      gdi::DeleteDC(dc);
      gdi::DeleteObject(entry_font);
    }
  }
}

// Moving the mouse onto the button makes it hot, and somewhere in the caption area a pure red
// pixel (0x000000FF in 0x00BBGGRR) must appear.
TEST_F(icon_and_caption_drawing, hot_caption_of_the_gradient_look_is_red) {
  u_newstyle_button& b = place_button(75, 31);
  b.Text = "W"s;
  mouse(pb::ui::WM_MOUSEMOVE, b.pixel_x() + 3, b.pixel_y() + 3);
  bool red = false;
  for (int32_t x = 20; x < 55; ++x) {
    for (int32_t y = 5; y < 26; ++y) red = red || pixel(b, x, y) == 0x000000FFu;
  }
  EXPECT_TRUE(red);
}

}  // namespace
