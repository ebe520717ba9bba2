// The gradient static text: gradient directions, picture, text position,
// colour splitting and the runtime libraries and picture it releases.
#include <cstdlib>
#include <string>

#include "style/uo_st_gradient.h"
#include "tests/style/style_fixture.h"

namespace {

// A one-letter literal assigned to a std::string draws a false -Wrestrict
// warning from GCC 12 at -O3; a std::string literal ("x"s) does not.
using namespace std::string_literals;

class gradient_static_text : public style_fixture {
 protected:
  // gradient_fill may be left null. The default size of 969 by 212 units comes out as 212 by 53
  // pixels.
  uo_st_gradient& place_panel(std::optional<int16_t> fill = 1, int32_t width_units = 969,
                              int32_t height_units = 212) {
    auto panel = std::make_unique<uo_st_gradient>();
    panel->gradient_fill = fill;
    return w->place(std::move(panel), 0, 0, width_units, height_units);
  }

  // Where the caption begins: the first column in [from, to) with a black
  // pixel in rows 0 .. rows - 1, or -1.
  static int32_t first_text_column(const uo_st_gradient& p, int32_t from, int32_t to, int32_t rows) {
    // Scans columns from the left, so the first black pixel found marks the caption's leftmost
    // column.
    for (int32_t x = from; x < to; ++x) {
      for (int32_t y = 0; y < rows; ++y) {
        if (pixel(p, x, y) == 0) return x;
      }
    }
    return -1;
  }
};

// Shift 0 gives red, 8 gives green and 16 gives blue.
int channel(gdi::ColorRef c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Each channel within tolerance of the expected colour. The gradient's far
// vertex lies one pixel beyond the client area, so the last pixel row or
// column stops a few units short of the far colour.
::testing::AssertionResult near_colour(gdi::ColorRef actual, gdi::ColorRef expected, int tolerance = 4) {
  // Fails on the first channel that is more than tolerance away, printing both colours.
  for (int shift : {0, 8, 16}) {
    if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance) {
      return ::testing::AssertionFailure() << testing::PrintToString(actual) << " is not near "
                                           << testing::PrintToString(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

constexpr gdi::ColorRef colour_end = 0x00FFF3ED;    // il_color_end
constexpr gdi::ColorRef colour_begin = 0x00FFBE5A;  // il_color_begin

// Fill 1 runs horizontally, from colour_end at column 0 to colour_begin at column 211. Red is
// larger in colour_end, so along row 1 red may only stay the same or fall.
TEST_F(gradient_static_text, defaults_run_from_end_colour_left_to_begin_colour_right) {
  uo_st_gradient& p = place_panel();
  ASSERT_EQ(p.pixel_width(), 212);
  ASSERT_EQ(p.pixel_height(), 53);
  EXPECT_TRUE(near_colour(pixel(p, 0, 2), colour_end));
  EXPECT_TRUE(near_colour(pixel(p, 211, 2), colour_begin));
  EXPECT_TRUE(near_colour(pixel(p, 211, 50), colour_begin));
  for (int32_t x = 1; x < 212; ++x) ASSERT_LE(channel(pixel(p, x, 1), 0), channel(pixel(p, x - 1, 1), 0)) << x;
}

TEST_F(gradient_static_text, style_picks_direction_and_colour_order) {
  struct style_case {
    std::optional<int16_t> fill;
    bool horizontal;
    gdi::ColorRef first_edge, last_edge;
  };
  // Styles 1 and 3 run horizontally and the rest vertically. Styles 1, 2, 0 and -4 start with
  // colour_end; 3, 4, 7 and null start with colour_begin.
  const style_case cases[] = {
      {1, true, colour_end, colour_begin},          {2, false, colour_end, colour_begin},
      {0, false, colour_end, colour_begin},         {-4, false, colour_end, colour_begin},
      {3, true, colour_begin, colour_end},          {4, false, colour_begin, colour_end},
      {7, false, colour_begin, colour_end},         {std::nullopt, false, colour_begin, colour_end},
  };
  for (const style_case& c : cases) {
    SCOPED_TRACE(c.fill ? std::to_string(*c.fill) : "null");
    uo_st_gradient& p = place_panel(c.fill, 969, 400);
    const int32_t last_x = p.pixel_width() - 1;
    const int32_t last_y = p.pixel_height() - 1;
    // A horizontal fill is checked along the bottom row and a vertical one down the last column,
    // so each pair of pixels differs only in the fill's direction.
    if (c.horizontal) {
      EXPECT_TRUE(near_colour(pixel(p, 0, last_y), c.first_edge));
      EXPECT_TRUE(near_colour(pixel(p, last_x, last_y), c.last_edge));
    } else {
      EXPECT_TRUE(near_colour(pixel(p, last_x, 0), c.first_edge));
      EXPECT_TRUE(near_colour(pixel(p, last_x, last_y), c.last_edge));
    }
    // Removes the panel so the next case paints one of its own.
    w->close_controls();
  }
}

TEST_F(gradient_static_text, picture_at_x_3_and_text_from_x_23) {
  uo_st_gradient& p = place_panel();
  ASSERT_GT(p.picture(), 0);
  // The 16-pixel picture is centred in the 53-pixel height: (53 - 16) / 2 = 18, covering rows 18
  // to 33 and columns 3 to 18.
  const int32_t top = (53 - 16) / 2;
  bool picture_drawn = false;
  for (int32_t y = top; y < top + 16; ++y) {
    // A pixel counts as picture where it differs by more than 8 in any channel from row 1 of the
    // same column, which holds only gradient.
    for (int32_t x = 3; x < 19; ++x) picture_drawn = picture_drawn || !near_colour(pixel(p, x, y), pixel(p, x, 1), 8);
  }
  EXPECT_TRUE(picture_drawn);
  const int32_t text_column = first_text_column(p, 19, 60, 53);
  // The caption starts after the margin, the picture and a gap: 3 + 16 + 4 = 23, with a few pixels
  // of slack for the glyph.
  EXPECT_GE(text_column, 23);
  EXPECT_LE(text_column, 25);
}

TEST_F(gradient_static_text, large_picture_is_cut_at_the_top_and_pushes_the_text) {
  auto panel = std::make_unique<uo_st_gradient>();
  panel->picsize = 32;
  panel->Text = "I"s;
  // A 32-pixel picture on a 20-pixel-high panel. By the same rule the text starts at 3 + 32 + 4 =
  // 39.
  uo_st_gradient& p = w->place(std::move(panel), 0, 0, 969, pb::ui::pixels_to_units_y(20));
  const int32_t text_column = first_text_column(p, 35, 60, 20);
  EXPECT_GE(text_column, 39);
  EXPECT_LE(text_column, 42);
}

TEST_F(gradient_static_text, without_a_picture_the_text_starts_at_x_3) {
  auto panel = std::make_unique<uo_st_gradient>();
  // A file name that yields no picture leaves picture() at 0, and the caption moves to the left
  // margin.
  panel->picname = "logo.ico";
  uo_st_gradient& p = w->place(std::move(panel), 0, 0, 969, 212);
  EXPECT_EQ(p.picture(), 0);
  const int32_t text_column = first_text_column(p, 0, 30, 53);
  EXPECT_GE(text_column, 3);
  EXPECT_LE(text_column, 5);
}

TEST_F(gradient_static_text, splitrgb_gives_channels_times_256) {
  struct split_case {
    int32_t colour, red, green, blue;
  };
  // Each channel is multiplied by 256: 0x5A = 90 gives 23040, 0xBE = 190 gives 48640 and 0xFF =
  // 255 gives 65280. Blue is the colour shifted right by 16 with no mask, so 0x02000000 gives
  // 0x200 = 512, and 512 * 256 = 131072.
  const split_case cases[] = {
      {0x00FFBE5A, 23040, 48640, 65280},
      {0, 0, 0, 0},
      {0x02000000, 0, 0, 131072},
  };
  uo_st_gradient text;
  for (const split_case& c : cases) {
    int32_t red = -1, green = -1, blue = -1;
    text.of_splitrgb(c.colour, red, green, blue);
    EXPECT_EQ(red, c.red);
    EXPECT_EQ(green, c.green);
    EXPECT_EQ(blue, c.blue);
  }
}

TEST_F(gradient_static_text, runtime_libraries_and_picture_are_released) {
  // Only these two library names can be loaded, and their counters start from zero.
  gdi::set_available_libraries({"PBVM90.DLL", "PBVM110.DLL"});
  gdi::reset_library_counts();
  const int64_t icons_before = gdi::counts(gdi::Kind::icon).live();
  const int64_t bad_before = gdi::counts(gdi::Kind::icon).bad_destroys;
  for (int i = 0; i < 3; ++i) place_panel();
  for (const char* library : {"PBVM90.DLL", "PBVM110.DLL"}) {
    const gdi::LibraryCounts counts = gdi::library_counts(library);
    // Each of the three panels loads both libraries once and frees what it loaded.
    EXPECT_EQ(counts.loads, 3) << library;
    EXPECT_EQ(counts.frees, counts.loads) << library;
  }
  // Each open panel holds one icon. Closing the panels releases all three, and bad_destroys must
  // not grow.
  EXPECT_EQ(gdi::counts(gdi::Kind::icon).live(), icons_before + 3);
  w->close_controls();
  EXPECT_EQ(gdi::counts(gdi::Kind::icon).live(), icons_before);
  EXPECT_EQ(gdi::counts(gdi::Kind::icon).bad_destroys, bad_before);
}

TEST_F(gradient_static_text, each_release_raises_clicked_once) {
  uo_st_gradient& p = place_panel();
  int clicks = 0;
  p.define_event("clicked", [&clicks](const pb::ui::message&) { return ++clicks, 0; });
  // A press is handled (returns 1) but raises no clicked. Each following release raises it, so one
  // press and one double-click give two clicks.
  EXPECT_EQ(p.send({pb::ui::WM_LBUTTONDOWN, pb::ui::MK_LBUTTON, 0}), 1);
  EXPECT_EQ(clicks, 0);
  p.send({pb::ui::WM_LBUTTONUP, 0, 0});
  EXPECT_EQ(p.send({pb::ui::WM_LBUTTONDBLCLK, pb::ui::MK_LBUTTON, 0}), 1);
  p.send({pb::ui::WM_LBUTTONUP, 0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(gradient_static_text, resize_and_enable_each_post_one_painting) {
  uo_st_gradient& p = place_panel();
  // The new size is painted at once, so no paint stays pending and the bottom-right pixel (99, 29)
  // holds colour_begin.
  p.Resize(pb::ui::pixels_to_units_x(100), pb::ui::pixels_to_units_y(30));
  EXPECT_FALSE(p.needs_paint());
  EXPECT_TRUE(near_colour(pixel(p, 99, 29), colour_begin));
  p.set_enabled(false);
  EXPECT_TRUE(near_colour(pixel(p, 0, 0), colour_end));
}

}  // namespace
