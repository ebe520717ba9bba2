// Pixels of the XP look: body bands, edge stripes, frame and corner pixels.
#include <string>
#include <vector>

#include "style/n_cst_buttonsrv_newstyle_xp.h"
#include "tests/style/style_fixture.h"

namespace {

// A one-letter literal assigned to a std::string draws a false -Wrestrict
// warning from GCC 12 at -O3; a std::string literal ("x"s) does not.
using namespace std::string_literals;

using pb::ui::WM_LBUTTONDOWN;
using pb::ui::WM_MOUSEMOVE;

// Colour expected on the outermost pixel at the middle of each edge; it is the same in every state
// checked below.
constexpr gdi::ColorRef frame = 0x00743C00;

class xp_look : public style_fixture {
 protected:
  // An XP button without caption, so that only the look's own pixels show.
  u_newstyle_button& place_xp(int32_t width, int32_t height) {
    u_newstyle_button& b = place_button(width, height);
    b.Text = "";
    b.of_setnewstyle(u_newstyle_button::xpstyle);
    // Repaints at once, so that pixel() reads the XP look and not what place_button painted before
    // the style changed.
    b.invalidate(false);
    pb::ui::current_runtime().process_pending();
    return b;
  }
};

// Body colour after a number of band steps: the normal set starts at
// 254, 254, 250 and steps down, the pushed set starts at 221, 220, 213 and steps up.
gdi::ColorRef body(bool pushed, int step) {
  // Worked example: body(false, 4) is RGB(250, 250, 246) and body(true, 4) is RGB(225, 224, 217).
  // The normal set darkens with each step and the pushed set lightens.
  const int sign = pushed ? 1 : -1;
  const int red = pushed ? 221 : 254, green = pushed ? 220 : 254, blue = pushed ? 213 : 250;
  return gdi::RGB(static_cast<uint32_t>(red + sign * step), static_cast<uint32_t>(green + sign * step),
                  static_cast<uint32_t>(blue + sign * step));
}

TEST_F(xp_look, body_bands_for_heights_17_18_and_31) {
  struct height_case {
    int32_t height;
    bool pushed;
    std::vector<int> steps_from_row_3;  // rows 3 .. h - 4; the stripes cover the rest
  };
  // The 25 steps cover rows 3 to 27 of a 31-pixel button. They climb from 4 to 9, hold at 9
  // through the middle rows, then climb again to 16. The pushed case uses the same list, and
  // body() counts up from its darker start.
  const std::vector<int> steps31 = {4, 5, 6, 7, 8, 9, 9, 9, 9, 9, 9,  9,  9,  9,  9,  9,  9,
                                    9, 10, 11, 12, 13, 14, 15, 16};
  // Height 17 skips step 8 and height 18 skips step 9, where the taller button holds its middle
  // band.
  const height_case cases[] = {
      {17, false, {4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}},
      {18, false, {4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16}},
      {31, false, steps31},
      {31, true, steps31},
  };
  for (const height_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << (c.pushed ? " pushed" : " normal"));
    u_newstyle_button& b = place_xp(75, c.height);
    // A press at (30, 10) inside the button makes it pushed; the next line confirms the service
    // saw the press before any pixel is compared.
    if (c.pushed) mouse(WM_LBUTTONDOWN, b.pixel_x() + 30, b.pixel_y() + 10, pb::ui::MK_LBUTTON);
    ASSERT_EQ(b.service()->pushed(), c.pushed);
    // Checks the table itself: each list must cover exactly height − 6 rows, e.g. 25 for height
    // 31. A miscounted list then fails instead of quietly checking too few rows.
    ASSERT_EQ(c.steps_from_row_3.size(), static_cast<size_t>(c.height - 6));
    for (size_t i = 0; i < c.steps_from_row_3.size(); ++i) {
      const auto row = static_cast<int32_t>(i + 3);
      // Column 37 is the middle of the 75-pixel width, away from the left and right stripes.
      EXPECT_EQ(pixel(b, 37, row), body(c.pushed, c.steps_from_row_3[i])) << "row " << row;
    }
    // Closes this case's button so that the next case places a fresh one.
    w->close_controls();
  }
}

TEST_F(xp_look, stripes_and_frame_follow_the_state) {
  struct state_case {
    const char* state;
    // The first inner colour on each side; each is checked on the two pixels next to the frame.
    gdi::ColorRef top1, bottom1, left1, right1;
  };
  // Matching rows show that hover draws the same stripes with or without default, and that a
  // disabled default button keeps the default stripes.
  const state_case cases[] = {
      {"normal", 0x00FCFCFC, 0x00DAE3E6, 0x00F0F3F3, 0x00E6EDEE},
      {"default", 0x00F3D1B9, 0x00EE8269, 0x00E7B99B, 0x00F2C8A3},
      {"hot", 0x0093E2FD, 0x0030B3F8, 0x007BD8FC, 0x0072CFFB},
      {"hot default", 0x0093E2FD, 0x0030B3F8, 0x007BD8FC, 0x0072CFFB},
      {"disabled default", 0x00F3D1B9, 0x00EE8269, 0x00E7B99B, 0x00F2C8A3},
      {"pushed", 0x00D2DBDF, 0x00EBEEEF, 0x00D4DDE0, 0x00D9E0E1},
  };
  for (const state_case& c : cases) {
    SCOPED_TRACE(c.state);
    u_newstyle_button& b = place_xp(75, 31);
    const std::string state = c.state;
    // Disabling comes before set_default, so the repaint below draws the disabled default state.
    if (state == "disabled default") b.set_enabled(false);
    if (state.ends_with("default")) {
      b.set_default(true);
      b.invalidate(false);
      pb::ui::current_runtime().process_pending();
    }
    // The pushed case first moves the mouse over the button, then presses at the same point.
    if (state.starts_with("hot") || state == "pushed") mouse(WM_MOUSEMOVE, b.pixel_x() + 30, b.pixel_y() + 10);
    if (state == "pushed") mouse(WM_LBUTTONDOWN, b.pixel_x() + 30, b.pixel_y() + 10, pb::ui::MK_LBUTTON);
    // The frame runs along the rounded region, on the outermost pixels.
    EXPECT_EQ(pixel(b, 0, 15), frame);
    EXPECT_EQ(pixel(b, 74, 15), frame);
    EXPECT_EQ(pixel(b, 37, 0), frame);
    EXPECT_EQ(pixel(b, 37, 30), frame);
    EXPECT_EQ(pixel(b, 1, 15), c.left1);
    EXPECT_EQ(pixel(b, 2, 15), c.left1);
    EXPECT_EQ(pixel(b, 72, 15), c.right1);
    EXPECT_EQ(pixel(b, 73, 15), c.right1);
    EXPECT_EQ(pixel(b, 37, 1), c.top1);
    EXPECT_EQ(pixel(b, 37, 2), c.top1);
    EXPECT_EQ(pixel(b, 37, 28), c.bottom1);
    EXPECT_EQ(pixel(b, 37, 29), c.bottom1);
    w->close_controls();
  }
}

TEST_F(xp_look, the_22_corner_pixels) {
  // Corners of a 60-pixel-wide button at three heights, normal and hovered. Entries marked
  // normal_only must be soft when normal and must not be soft when hot; all the others are checked
  // in both states.
  const gdi::ColorRef dark = 0x009F8665, darker = 0x00A27D55, soft = 0x00DCCEBF;
  const gdi::ColorRef face = gdi::GetSysColor(gdi::COLOR_BTNFACE);
  for (int32_t h : {17, 18, 31}) {
    for (bool normal : {true, false}) {
      SCOPED_TRACE(testing::Message() << "height " << h << (normal ? " normal" : " hot"));
      u_newstyle_button& b = place_xp(60, h);
      // Must match the width passed to place_xp above, since the right-hand corner coordinates are
      // counted from it.
      const int32_t wd = 60;
      // Hovers at mid-height, e.g. row 15 for height 31, so the button turns hot without being
      // pressed.
      if (!normal) mouse(WM_MOUSEMOVE, b.pixel_x() + 30, b.pixel_y() + h / 2);
      struct corner {
        int32_t x, y;
        gdi::ColorRef colour;
        bool normal_only;
      };
      const corner corners[] = {
          {1, 0, dark, false},          {0, 1, dark, false},          {1, 1, darker, false},
          {1, 2, soft, true},           {2, 1, soft, true},           {1, h - 1, dark, false},
          {0, h - 2, dark, false},      {1, h - 2, darker, false},    {1, h - 3, soft, true},
          {2, h - 2, soft, true},       {wd - 2, 0, dark, false},     {wd - 1, 1, dark, false},
          {wd - 2, 1, darker, false},   {wd - 2, 2, soft, true},      {wd - 3, 1, soft, true},
          {wd - 2, h - 1, dark, false}, {wd - 1, h - 2, dark, false}, {wd - 2, h - 2, darker, false},
          {wd - 2, h - 3, soft, true},  {wd - 3, h - 2, soft, true},  {wd - 1, h - 1, face, false},
          {0, h - 1, face, false},
      };
      for (const corner& p : corners) {
        // When hot, a soft pixel only has to differ; its hot colour is not pinned down.
        if (p.normal_only && !normal) {
          EXPECT_NE(pixel(b, p.x, p.y), p.colour) << p.x << "," << p.y;
        } else {
          EXPECT_EQ(pixel(b, p.x, p.y), p.colour) << p.x << "," << p.y;
        }
      }
      w->close_controls();
    }
  }
}

TEST_F(xp_look, every_paint_hands_the_button_a_fresh_round_region) {
  u_newstyle_button& b = place_xp(40, 20);
  // The region the paint gave the button: its top-left pixel lies outside and the centre (20, 10)
  // inside, so the region is rounded.
  const gdi::Handle first = b.window_region();
  ASSERT_NE(first, 0u);
  EXPECT_FALSE(gdi::region_contains(first, 0, 0));
  EXPECT_TRUE(gdi::region_contains(first, 20, 10));
  // The live region count before the repaint, taken to show that the repaint frees the old region
  // when it hands over the new one.
  const int64_t live_regions = gdi::counts(gdi::Kind::region).live();
  b.invalidate(false);
  pb::ui::current_runtime().process_pending();
  // A repaint replaces the handle, the old handle becomes invalid and the live count returns to
  // its earlier value, so regions do not pile up over repeated paints.
  EXPECT_NE(b.window_region(), first);
  EXPECT_FALSE(gdi::is_valid(first, gdi::Kind::region));
  EXPECT_EQ(gdi::counts(gdi::Kind::region).live(), live_regions);
}

TEST_F(xp_look, disabled_caption_is_embossed_in_the_system_colours) {
  u_newstyle_button& b = place_xp(75, 31);
  b.Text = "W"s;
  b.set_enabled(false);
  pb::ui::current_runtime().process_pending();
  bool shadow = false;
  bool highlight = false;
  // Scans x 20–54 and y 5–25 for any pixel in the button shadow colour and any in the highlight
  // colour; an embossed caption needs both.
  for (int32_t x = 20; x < 55; ++x) {
    for (int32_t y = 5; y < 26; ++y) {
      shadow = shadow || pixel(b, x, y) == gdi::GetSysColor(gdi::COLOR_BTNSHADOW);
      highlight = highlight || pixel(b, x, y) == gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT);
    }
  }
  EXPECT_TRUE(shadow);
  EXPECT_TRUE(highlight);
}

}  // namespace
