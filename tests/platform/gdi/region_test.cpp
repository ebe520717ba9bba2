/*
 * Checks regions made with CreateRectRgn and CreateRoundRectRgn, and their use by FrameRgn and as
 * a clip through SelectClipRgn on memory canvases. Shapes are inspected through region_bounds,
 * region_contains and region_spans, and drawing through the pixels a MemoryDc reads back. The last
 * test uses coordinates near the int32 limits.
 */
#include "gdi_fixture.h"

#include <gtest/gtest.h>

using namespace gdi;

namespace {

constexpr ColorRef kFrame = 0x00743C00;
constexpr ColorRef kBody = 0x00FFFFFF;

}  // namespace

// Asking for (w + 1) x (h + 1) with a 3 x 3 ellipse gives bounds {0, 0, w, h}; only the two top
// corner pixels are cut, and both bottom corners stay inside.
TEST(GdiRegion, RoundRectThreeByThreeCutsTheTopCornersOnly) {
  struct Case {
    int32_t w, h;
  };
  for (Case c : {Case{75, 17}, Case{75, 18}, Case{80, 31}}) {
    const Handle rgn = CreateRoundRectRgn(0, 0, c.w + 1, c.h + 1, 3, 3);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(region_bounds(rgn), (Rect{0, 0, c.w, c.h}));
    EXPECT_FALSE(region_contains(rgn, 0, 0));
    EXPECT_FALSE(region_contains(rgn, c.w - 1, 0));
    EXPECT_TRUE(region_contains(rgn, 1, 0));
    EXPECT_TRUE(region_contains(rgn, 0, 1));
    EXPECT_TRUE(region_contains(rgn, 0, c.h - 1));
    EXPECT_TRUE(region_contains(rgn, c.w - 1, c.h - 1));
    // Column w and row h are outside: the bounds are exclusive on the right and bottom.
    EXPECT_FALSE(region_contains(rgn, c.w, 5));
    EXPECT_FALSE(region_contains(rgn, 5, c.h));
    DeleteObject(rgn);
  }
}

// With a 0 x 0 ellipse the bounds are the full 11 x 9 asked for, with no pixel cut.
TEST(GdiRegion, SmallEllipseGivesThePlainRectangle) {
  const Handle rgn = CreateRoundRectRgn(0, 0, 11, 9, 0, 0);
  EXPECT_EQ(region_bounds(rgn), (Rect{0, 0, 11, 9}));
  EXPECT_TRUE(region_contains(rgn, 0, 0));
  EXPECT_TRUE(region_contains(rgn, 10, 8));
  // One span per row for the 9 rows.
  EXPECT_EQ(region_spans(rgn).size(), 9u);
  DeleteObject(rgn);
}

// A 1 x 1 frame of the 6 x 5 rectangle paints exactly the pixels on x = 0, x = 5, y = 0 or y = 4.
TEST(GdiRegion, FrameRgnPaintsOnlyTheOutermostRingOfARectRegion) {
  MemoryDc mem(6, 5, kBody);
  const Handle rgn = CreateRectRgn(0, 0, 6, 5);
  const Handle brush = CreateSolidBrush(kFrame);
  EXPECT_EQ(FrameRgn(mem.dc, rgn, brush, 1, 1), 1);
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 6; ++x) {
      const bool edge = x == 0 || y == 0 || x == 5 || y == 4;
      EXPECT_EQ(mem.at(x, y), edge ? kFrame : kBody) << x << "," << y;
    }
  }
  DeleteObject(brush);
  DeleteObject(rgn);
}

TEST(GdiRegion, FrameOfTheRoundedButtonShape) {
  const int32_t w = 10, h = 7;
  MemoryDc mem(w, h, kBody);
  const Handle rgn = CreateRoundRectRgn(0, 0, w + 1, h + 1, 3, 3);
  const Handle brush = CreateSolidBrush(kFrame);
  FrameRgn(mem.dc, rgn, brush, 1, 1);
  // Cut top corners keep their colour; the frame steps in along them.
  EXPECT_EQ(mem.at(0, 0), kBody);
  EXPECT_EQ(mem.at(w - 1, 0), kBody);
  EXPECT_EQ(mem.at(1, 0), kFrame);
  EXPECT_EQ(mem.at(0, 1), kFrame);
  // (1, 1) is inside the frame: the step at the cut corner is drawn at (1, 0) and (0, 1) only.
  EXPECT_EQ(mem.at(1, 1), kBody);
  EXPECT_EQ(mem.at(w - 1, 1), kFrame);
  EXPECT_EQ(mem.at(0, h - 1), kFrame);
  EXPECT_EQ(mem.at(w - 1, h - 1), kFrame);
  EXPECT_EQ(mem.at(4, h - 1), kFrame);
  // An interior pixel keeps the body colour.
  EXPECT_EQ(mem.at(4, 3), kBody);
  DeleteObject(brush);
  DeleteObject(rgn);
}

TEST(GdiRegion, RoundRegionAsClipKeepsPaintInside) {
  MemoryDc mem(8, 8, kBody);
  const Handle rgn = CreateRoundRectRgn(0, 0, 9, 9, 3, 3);
  // A region with cut corners is reported as COMPLEXREGION.
  EXPECT_EQ(SelectClipRgn(mem.dc, rgn), COMPLEXREGION);
  mem.fill(Rect{0, 0, 8, 8}, kFrame);
  EXPECT_EQ(mem.at(0, 0), CLR_INVALID);  // reading goes through the clip too
  // Selecting 0 removes the clip, so the unpainted corner can be read again.
  SelectClipRgn(mem.dc, 0);
  EXPECT_EQ(mem.at(0, 0), kBody);
  EXPECT_EQ(mem.at(1, 0), kFrame);
  EXPECT_EQ(mem.at(7, 7), kFrame);
  DeleteObject(rgn);
}

// Every coordinate and the 2000000000 ellipse size still fit in int32_t.
TEST(GdiRegion, HugeRegionsCostNothingAndClipOnlyWhatIsOnTheCanvas) {
  MemoryDc mem(8, 8, kBody);
  const Handle rgn = CreateRoundRectRgn(-1000000000, -1000000000, 1000000000, 1000000000, 2000000000, 2000000000);
  EXPECT_TRUE(region_contains(rgn, 0, 0));
  EXPECT_FALSE(region_contains(rgn, -999999999, -999999999));  // cut corner
  const Handle brush = CreateSolidBrush(kFrame);
  // FrameRgn returns normally, and nothing lands on the canvas, which lies well inside the region.
  FrameRgn(mem.dc, rgn, brush, 1, 1);  // the frame lies far off the canvas
  EXPECT_EQ(mem.at(0, 0), kBody);
  // As a clip the huge region covers the whole canvas, so the fill reaches (7, 7).
  SelectClipRgn(mem.dc, rgn);
  FillRect(mem.dc, Rect{0, 0, 8, 8}, brush);
  EXPECT_EQ(mem.at(7, 7), kFrame);
  DeleteObject(brush);
  DeleteObject(rgn);
}
