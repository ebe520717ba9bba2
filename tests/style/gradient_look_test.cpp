// Pixels of the gradient look and of its stripe fill.
#include <string>
#include <vector>

#include "style/n_cst_buttonsrv_newstyle_gradient.h"
#include "tests/style/style_fixture.h"

namespace {

// A one-letter literal assigned to a std::string draws a false -Wrestrict
// warning from GCC 12 at -O3; a std::string literal ("x"s) does not.
using namespace std::string_literals;

using pb::ui::WM_LBUTTONDOWN;
using pb::ui::WM_MOUSEMOVE;

// A memory context holding a bitmap of the given size, filled with a marker.
struct memory_dc {
  // Pixels still holding this colour after a fill were not painted, which lets a test see where a
  // fill stops.
  static constexpr gdi::ColorRef marker = 0x00123456;
  memory_dc(int32_t width, int32_t height) {
    dc = gdi::CreateCompatibleDC(0);
    bitmap = gdi::CreateCompatibleBitmap(dc, width, height);
    // The bitmap the context came with is kept so it can be put back before the test bitmap is
    // deleted.
    old = gdi::SelectObject(dc, bitmap);
    const gdi::Handle brush = gdi::CreateSolidBrush(marker);
    gdi::FillRect(dc, {0, 0, width, height}, brush);
    gdi::DeleteObject(brush);
  }
  // The test bitmap is swapped out first so it is no longer selected when it is deleted; the
  // context is deleted last.
  ~memory_dc() {
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(bitmap);
    gdi::DeleteDC(dc);
  }
  gdi::ColorRef at(int32_t x, int32_t y) const { return gdi::GetPixel(dc, x, y); }
  gdi::Handle dc = 0;
  gdi::Handle bitmap = 0;
  gdi::Handle old = 0;
};

// Colours use the 0x00BBGGRR layout that gdi::RGB builds.
constexpr int32_t white = 0x00FFFFFF;
constexpr int32_t light_blue = 0x00F9D1B4;
constexpr int32_t hot_orange = 0x0061D0FE;
constexpr gdi::ColorRef border = 0x00C08000;

class gradient_look : public style_fixture {};

// The mirrored ramp of a 31-pixel face for each state's colour pair.
TEST_F(gradient_look, mirrored_ramp_of_31_rows_per_state) {
  // state labels the trace, from and to are the pair passed to the fill, edge is the expected top
  // and bottom row colour, and middle is the colour of rows 14 to 16.
  struct row_case {
    const char* state;
    int32_t from, to;
    gdi::ColorRef edge, middle;
  };
  const row_case cases[] = {
      {"normal", white, light_blue, 0x00F9D4B9, 0x00F9FEFF},
      {"pushed", light_blue, white, 0x00FFFCFA, 0x00FFD2B4},
      {"hot", white, hot_orange, 0x006BD3FE, 0x00F7FDFE},
  };
  n_cst_buttonsrv_newstyle_gradient look;
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.state);
    memory_dc m(75, 31);
    // Style 3 fills top to bottom with a ramp that turns at the middle. On 31 rows, row r must
    // therefore equal row 30 - r, which is checked below for r from 0 to 14.
    look.of_gradientfill(static_cast<int32_t>(m.dc), {0, 0, 75, 31}, c.from, c.to, 3);
    EXPECT_EQ(m.at(10, 0), c.edge);
    EXPECT_EQ(m.at(10, 30), c.edge);
    // Column 74 is the last column of the 75-pixel face, so this shows the ramp reaches the right
    // edge.
    for (int32_t row = 14; row <= 16; ++row) EXPECT_EQ(m.at(74, row), c.middle) << "row " << row;
    for (int32_t row = 0; row < 15; ++row) EXPECT_EQ(m.at(0, row), m.at(0, 30 - row)) << "row " << row;
  }
}

TEST_F(gradient_look, rows_of_10_and_11_pixel_ramps_step_symmetrically) {
  n_cst_buttonsrv_newstyle_gradient look;
  // The expected red step of each row, in units of 50. Ten rows climb to 5 and fall back; eleven
  // rows hold step 5 for the three middle rows.
  const std::vector<int> steps10 = {1, 2, 3, 4, 5, 5, 4, 3, 2, 1};
  const std::vector<int> steps11 = {1, 2, 3, 4, 5, 5, 5, 4, 3, 2, 1};
  for (const auto* steps : {&steps10, &steps11}) {
    const auto height = static_cast<int32_t>(steps->size());
    memory_dc m(4, height);
    // From red 0 towards red 250 in five steps of 50.
    look.of_gradientfill(static_cast<int32_t>(m.dc), {0, 0, 4, height}, 250, 0, 3);
    for (int32_t row = 0; row < height; ++row) {
      // Reads column 1. Red is 50 times the step, so row 4 of either height is red 250.
      EXPECT_EQ(m.at(1, row), gdi::RGB(50 * (*steps)[row], 0, 0)) << "height " << height << " row " << row;
    }
  }
}

TEST_F(gradient_look, other_fill_styles) {
  n_cst_buttonsrv_newstyle_gradient look;
  {
    SCOPED_TRACE("style 0: five columns on a four-wide rectangle");
    memory_dc m(6, 2);
    // Style 0 runs left to right and paints columns 0 to 4 of a four-wide rectangle. Column x gets
    // red 50 * (x + 1), reaching 250 at column 4, while column 5 keeps the marker.
    look.of_gradientfill(static_cast<int32_t>(m.dc), {0, 0, 4, 2}, 0, 200, 0);
    for (int32_t x = 0; x <= 4; ++x) EXPECT_EQ(m.at(x, 1), gdi::RGB(50 * (x + 1), 0, 0)) << "column " << x;
    EXPECT_EQ(m.at(5, 1), memory_dc::marker);
  }
  {
    SCOPED_TRACE("style 1: rows plus one beyond the bottom");
    memory_dc m(2, 6);
    // Style 1 does the same downwards, painting rows 0 to 4 of a four-high rectangle.
    look.of_gradientfill(static_cast<int32_t>(m.dc), {0, 0, 2, 4}, 0, 200, 1);
    for (int32_t y = 0; y <= 4; ++y) EXPECT_EQ(m.at(0, y), gdi::RGB(50 * (y + 1), 0, 0)) << "row " << y;
  }
  {
    SCOPED_TRACE("style 2: five ramp rows, then the rest in the last step");
    memory_dc m(2, 10);
    look.of_gradientfill(static_cast<int32_t>(m.dc), {0, 0, 2, 10}, 0, 250, 2);
    // Style 2 counts down from 250: row 0 is 200, row 4 reaches 0, and rows 5 to 9 stay at 0.
    for (int32_t y = 0; y < 10; ++y) EXPECT_EQ(m.at(0, y), gdi::RGB(250 - 50 * std::min(y + 1, 5), 0, 0)) << y;
  }
  {
    SCOPED_TRACE("style 7: the look's own colorfrom, whatever the arguments");
    memory_dc m(3, 3);
    look.of_gradientfill(static_cast<int32_t>(m.dc), {0, 0, 3, 3}, 0x000000FF, 0x0000FF00, 7);
    // The look fills white from its own colour and ignores both colour arguments.
    EXPECT_EQ(m.at(1, 1), 0x00FFFFFFu);
  }
}

// The face on the button: the ramp of each state under a one-pixel border.
TEST_F(gradient_look, button_face_per_state_with_border) {
  u_newstyle_button& b = place_button(75, 31);
  const int32_t bx = b.pixel_x();
  const int32_t by = b.pixel_y();
  // Checks the middle rows and rows 1 and 29 just inside the border, then the whole outer ring.
  // ASSERT ends the lambda at the first border miss instead of reporting every pixel.
  auto expect_face = [&](gdi::ColorRef middle, gdi::ColorRef second_row) {
    for (int32_t row = 14; row <= 16; ++row) EXPECT_EQ(pixel(b, 2, row), middle) << "row " << row;
    EXPECT_EQ(pixel(b, 2, 1), second_row);
    EXPECT_EQ(pixel(b, 2, 29), second_row);
    for (int32_t x = 0; x < 75; ++x) {
      ASSERT_EQ(pixel(b, x, 0), border) << x;
      ASSERT_EQ(pixel(b, x, 30), border) << x;
    }
    for (int32_t y = 0; y < 31; ++y) {
      ASSERT_EQ(pixel(b, 0, y), border) << y;
      ASSERT_EQ(pixel(b, 74, y), border) << y;
    }
  };
  {
    SCOPED_TRACE("normal");
    expect_face(0x00F9FEFF, 0x00F9D7BE);
  }
  {
    SCOPED_TRACE("hot");
    // Moving the mouse over the face makes the button hot and repaints it.
    mouse(WM_MOUSEMOVE, bx + 3, by + 3);
    expect_face(0x00F7FDFE, 0x0075D6FE);
  }
  {
    SCOPED_TRACE("pushed and hot shows the pushed pair");
    // Pressing with the left button held keeps the button hot, yet the face takes the pushed
    // colour pair.
    mouse(WM_LBUTTONDOWN, bx + 3, by + 3, pb::ui::MK_LBUTTON);
    ASSERT_TRUE(b.service()->hot());
    expect_face(0x00FFD2B4, 0x00FFF9F5);
  }
}

TEST_F(gradient_look, disabled_button_shows_the_normal_pair_and_grey_caption) {
  u_newstyle_button& b = place_button(75, 31);
  b.Text = "W"s;
  b.set_enabled(false);
  // Runs the queued painting so the pixels read below are the new ones.
  pb::ui::current_runtime().process_pending();
  EXPECT_EQ(pixel(b, 2, 15), 0x00F9FEFFu);
  bool grey_text = false;
  for (int32_t x = 20; x < 55; ++x) {
    for (int32_t y = 5; y < 26; ++y) grey_text = grey_text || pixel(b, x, y) == 0x00808080u;
  }
  EXPECT_TRUE(grey_text);
}

TEST_F(gradient_look, flat_buttons_paint_without_dividing_by_zero) {
  // Height 0 leaves no row to read, so that case only has to paint without failing. Other heights
  // show the border on row 0.
  for (int32_t height : {0, 1, 2}) {
    SCOPED_TRACE(height);
    u_newstyle_button& b = place_button(40, height);
    if (height > 0) {
      EXPECT_EQ(pixel(b, 5, 0), border);
    }
  }
}

TEST_F(gradient_look, paint_releases_every_drawing_object) {
  u_newstyle_button& b = place_button(75, 31);
  const auto live = [] {
    return std::vector<int64_t>{gdi::counts(gdi::Kind::dc).live(), gdi::counts(gdi::Kind::bitmap).live(),
                                gdi::counts(gdi::Kind::brush).live(), gdi::counts(gdi::Kind::region).live()};
  };
  // Counts of live contexts, bitmaps, brushes and regions taken before the repaint must equal
  // those taken after it.
  const std::vector<int64_t> before = live();
  b.invalidate(false);
  pb::ui::current_runtime().process_pending();
  // Confirms the paint really ran; otherwise equal counts would prove nothing.
  EXPECT_FALSE(b.needs_paint());
  EXPECT_EQ(live(), before);
}

}  // namespace
