/*
 * Tests GradientFill on rectangles. They check horizontal and vertical colour ramps against
 * integer interpolation, and that the start colour comes from the vertex on the left edge. They
 * also cover a box reaching past the bitmap, refused modes and vertex indexes, and clipping.
 */
#include "gdi_fixture.h"

#include <gtest/gtest.h>

using namespace gdi;

namespace {

// Alpha is always 0.
TriVertex vertex(int32_t x, int32_t y, uint16_t r, uint16_t g, uint16_t b) { return TriVertex{x, y, r, g, b, 0}; }

}  // namespace

TEST(GdiGradient, HorizontalAndVerticalRampsStepByTheSpan) {
  struct Case {
    uint32_t mode;
    bool horizontal;
  };
  for (Case c : {Case{GRADIENT_FILL_RECT_H, true}, Case{GRADIENT_FILL_RECT_V, false}}) {
    MemoryDc mem(5, 5, 0x00FFFFFF);
    const TriVertex v[2] = {vertex(0, 0, 0x0000, 0xFF00, 0x8000), vertex(5, 5, 0xFF00, 0x0000, 0x8000)};
    const GradientRect mesh{0, 1};
    ASSERT_EQ(GradientFill(mem.dc, v, 2, &mesh, 1, c.mode), 1);
    for (int32_t i = 0; i < 5; ++i) {
      // Step i of a 5-pixel span: for i = 2, 0xFF00 * 2 / 5 = 0x6600, which shifts to 0x66. The
      // falling channel is 0xFF00 - 0x6600 = 0x9900, which shifts to 0x99.
      const uint32_t up = static_cast<uint32_t>(0xFF00 * i / 5) >> 8;
      const uint32_t down = static_cast<uint32_t>(0xFF00 - 0xFF00 * i / 5) >> 8;
      const ColorRef expected = RGB(up, down, 0x80);
      EXPECT_EQ(c.horizontal ? mem.at(i, 3) : mem.at(3, i), expected) << "step " << i;
    }
  }
}

TEST(GdiGradient, StartColourFollowsTheVertexOnTheLeftEdge) {
  MemoryDc mem(4, 2);
  // The vertices are given right-to-left. At x 2 of 4 both channels are 0xFF00 * 2 / 4 = 0x7F80,
  // which shifts to 0x7F.
  const TriVertex v[2] = {vertex(4, 2, 0xFF00, 0, 0), vertex(0, 0, 0, 0, 0xFF00)};
  const GradientRect mesh{0, 1};
  GradientFill(mem.dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H);
  EXPECT_EQ(mem.at(0, 0), RGB(0, 0, 0xFF));
  EXPECT_EQ(mem.at(2, 1), RGB(0x7F, 0, 0x7F));
}

TEST(GdiGradient, BoxReachingPastTheEdgesFillsTheWholeClient) {
  // Vertices at (0, 0) and (W + 1, H + 1): the last column stops short of the end colour.
  MemoryDc mem(9, 3, 0);
  const TriVertex v[4] = {vertex(0, 0, 0xED00, 0xF300, 0xFF00), vertex(10, 0, 0, 0, 0),
                          vertex(10, 4, 0x5A00, 0xBE00, 0xFF00), vertex(0, 4, 0, 0, 0)};
  // Only vertices 0 and 2 form the box; vertices 1 and 3 are unused.
  const GradientRect mesh{0, 2};
  GradientFill(mem.dc, v, 4, &mesh, 1, GRADIENT_FILL_RECT_H);
  EXPECT_EQ(mem.at(0, 0), RGB(237, 243, 255));
  // Column 8 of a 10-pixel span: 0xED00 + (0x5A00 - 0xED00) * 8 / 10 = 0x7767 -> 119, green 0xC89A -> 200.
  EXPECT_EQ(mem.at(8, 2), RGB(119, 200, 255));
}

TEST(GdiGradient, UnknownModeOrVertexIndexDrawsNothing) {
  MemoryDc mem(3, 3, 0x00FFFFFF);
  const TriVertex v[2] = {vertex(0, 0, 0, 0, 0), vertex(3, 3, 0, 0, 0)};
  const GradientRect mesh{0, 1};
  // Modes 2 and 255 are refused, as is an index past the vertex array, and nothing is drawn.
  EXPECT_EQ(GradientFill(mem.dc, v, 2, &mesh, 1, 2), 0);
  EXPECT_EQ(GradientFill(mem.dc, v, 2, &mesh, 1, 255), 0);
  const GradientRect bad{0, 2};
  EXPECT_EQ(GradientFill(mem.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_V), 0);
  EXPECT_EQ(mem.at(1, 1), 0x00FFFFFFu);
}

TEST(GdiGradient, ClipRegionLimitsTheFill) {
  MemoryDc mem(4, 4, 0x00FFFFFF);
  const Handle clip = CreateRectRgn(0, 0, 2, 4);
  SelectClipRgn(mem.dc, clip);
  DeleteObject(clip);
  const TriVertex v[2] = {vertex(0, 0, 0, 0, 0), vertex(4, 4, 0, 0, 0)};
  const GradientRect mesh{0, 1};
  GradientFill(mem.dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
  SelectClipRgn(mem.dc, 0);
  // The fill reaches column 1 inside the clip, while column 2 stays white.
  EXPECT_EQ(mem.at(1, 3), 0u);
  EXPECT_EQ(mem.at(2, 0), 0x00FFFFFFu);
}
