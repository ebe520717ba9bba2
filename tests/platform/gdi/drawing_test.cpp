/*
 * Tests of the gdi drawing calls, run on memory DCs from gdi_fixture.h and checked pixel by pixel
 * with GetPixel. They cover fills, frames, single pixels, clipping, block copies and focus
 * rectangles. They also cover object bookkeeping through the counts, canvas DCs with their
 * conversion to and from QImage, and the display DC and system colours.
 */
#include "gdi_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

// Colours are 0x00BBGGRR, with red in the low byte, as the QImage conversion test below confirms.
constexpr ColorRef kWhite = 0x00FFFFFF;
constexpr ColorRef kRed = 0x000000FF;
constexpr ColorRef kBlue = 0x00FF0000;

}  // namespace

TEST(GdiDrawing, FillRectCoversLeftTopButNotRightBottomAndOrdersEdges) {
  MemoryDc mem(6, 6);
  // Right and bottom edges are exclusive: this fill covers x 1..2 and y 1..3.
  mem.fill(Rect{1, 1, 3, 4}, kRed);
  EXPECT_EQ(mem.at(1, 1), kRed);
  EXPECT_EQ(mem.at(2, 3), kRed);
  EXPECT_EQ(mem.at(3, 1), kWhite);
  EXPECT_EQ(mem.at(1, 4), kWhite);
  // Upside down: top below bottom still fills rows 4 to 4.
  mem.fill(Rect{0, 5, 6, 4}, kBlue);
  EXPECT_EQ(mem.at(0, 4), kBlue);
  EXPECT_EQ(mem.at(0, 5), kWhite);
}

TEST(GdiDrawing, FrameRectDrawsOnePixelBorderInside) {
  MemoryDc mem(5, 5);
  const Handle brush = CreateSolidBrush(kRed);
  // For {0,0,5,4} the border is columns 0 and 4 and rows 0 and 3; row 4 lies outside.
  FrameRect(mem.dc, Rect{0, 0, 5, 4}, brush);
  DeleteObject(brush);
  EXPECT_EQ(mem.at(0, 0), kRed);
  EXPECT_EQ(mem.at(4, 3), kRed);
  EXPECT_EQ(mem.at(2, 3), kRed);
  EXPECT_EQ(mem.at(2, 2), kWhite);
  EXPECT_EQ(mem.at(2, 4), kWhite);
}

TEST(GdiDrawing, PixelsOutsideTheBitmapOrClipAreInvalid) {
  MemoryDc mem(3, 3);
  // The top byte of the colour is dropped, both in the stored pixel and in the returned value.
  EXPECT_EQ(SetPixel(mem.dc, 1, 1, 0x01123456), 0x00123456u);
  EXPECT_EQ(mem.at(1, 1), 0x00123456u);
  EXPECT_EQ(SetPixel(mem.dc, 3, 0, kRed), CLR_INVALID);
  EXPECT_EQ(GetPixel(mem.dc, -1, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(0xDEAD, 0, 0), CLR_INVALID);

  const Handle clip = CreateRectRgn(0, 0, 2, 2);
  SelectClipRgn(mem.dc, clip);
  DeleteObject(clip);  // the DC keeps its own copy
  // Only x 0..1 and y 0..1 lie inside the clip.
  mem.fill(Rect{0, 0, 3, 3}, kBlue);
  EXPECT_EQ(SetPixel(mem.dc, 2, 2, kRed), CLR_INVALID);
  // The clip is removed before reading, so that at() reports the stored pixels rather than
  // CLR_INVALID.
  SelectClipRgn(mem.dc, 0);
  EXPECT_EQ(mem.at(1, 1), kBlue);
  EXPECT_EQ(mem.at(2, 1), kWhite);
  EXPECT_EQ(mem.at(1, 2), kWhite);
}

TEST(GdiDrawing, BitBltCopiesOnlySrcCopy) {
  MemoryDc src(4, 4, kRed);
  SetPixel(src.dc, 3, 3, kBlue);
  MemoryDc dst(4, 4);
  // Any raster operation other than SRCCOPY returns 0 and leaves the destination untouched.
  EXPECT_EQ(BitBlt(dst.dc, 1, 1, 3, 3, src.dc, 1, 1, 0x00660046), 0);
  EXPECT_EQ(dst.at(1, 1), kWhite);
  // Copies src (2..3, 2..3), which is red with the blue corner at (3,3), to dst (0..1, 0..1).
  EXPECT_EQ(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 2, 2, SRCCOPY), 1);
  EXPECT_EQ(dst.at(0, 0), kRed);
  EXPECT_EQ(dst.at(1, 1), kBlue);
  EXPECT_EQ(dst.at(2, 2), kWhite);
}

TEST(GdiDrawing, BitBltWithinOneBitmapReadsTheOriginalPixelsWhereAreasOverlap) {
  MemoryDc mem(4, 1);
  SetPixel(mem.dc, 0, 0, kRed);
  SetPixel(mem.dc, 1, 0, kBlue);
  EXPECT_EQ(BitBlt(mem.dc, 1, 0, 3, 1, mem.dc, 0, 0, SRCCOPY), 1);
  EXPECT_EQ(mem.at(0, 0), kRed);
  EXPECT_EQ(mem.at(1, 0), kRed);
  EXPECT_EQ(mem.at(2, 0), kBlue);   // not the red just copied to x 1
  EXPECT_EQ(mem.at(3, 0), kWhite);  // not the blue just copied to x 2
}

TEST(GdiDrawing, FocusRectInvertsAlternatePixelsAndUndoesItself) {
  MemoryDc mem(6, 5);
  const Rect rect{1, 1, 5, 4};
  DrawFocusRect(mem.dc, rect);
  // Pixels on the edge are inverted when x + y is even, so white becomes 0. Row 3 is the bottom
  // edge, because the bottom at 4 is exclusive.
  EXPECT_EQ(mem.at(1, 1), 0u);      // 1 + 1 even: inverted
  EXPECT_EQ(mem.at(2, 1), kWhite);  // odd: untouched
  EXPECT_EQ(mem.at(3, 3), 0u);      // bottom edge
  EXPECT_EQ(mem.at(2, 2), kWhite);  // inside
  EXPECT_EQ(mem.at(0, 0), kWhite);  // outside
  DrawFocusRect(mem.dc, rect);
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(mem.at(x, y), kWhite) << x << "," << y;
  }
}

TEST(GdiDrawing, SelectedBitmapCannotBeDeletedAndEveryObjectIsCounted) {
  // Resets the counts so the checks below see only the objects this test creates.
  reset_counts();
  {
    MemoryDc mem(2, 2);
    EXPECT_EQ(DeleteObject(mem.bitmap), 0);  // still selected
    EXPECT_TRUE(is_valid(mem.bitmap, Kind::bitmap));
  }
  for (Kind kind : {Kind::dc, Kind::bitmap, Kind::brush}) {
    EXPECT_GT(counts(kind).created, 0);
    // The destructor reselects the old bitmap before deleting, so every object is freed with no
    // failed destroys.
    EXPECT_EQ(counts(kind).live(), 0);
    EXPECT_EQ(counts(kind).bad_destroys, 0);
  }
  const Handle brush = CreateSolidBrush(0);
  EXPECT_EQ(DeleteObject(brush), 1);
  EXPECT_EQ(DeleteObject(brush), 0);
}

TEST(GdiDrawing, CanvasDcDrawsOnTheSharedCanvasAndConvertsToQImage) {
  auto canvas = std::make_shared<Canvas>(3, 2, 0x00112233);
  const Handle dc = CreateCanvasDC(canvas);
  SetPixel(dc, 2, 1, 0x00AABBCC);
  const QImage image = dc_to_qimage(dc);
  // The DC handle becomes invalid after ReleaseDC, but the shared canvas keeps what was drawn.
  ReleaseDC(0, dc);
  EXPECT_EQ(canvas->pixel(2, 1), 0x00AABBCCu);
  // 0x00112233 becomes qRgb(0x33, 0x22, 0x11).
  EXPECT_EQ(image.pixel(0, 0), qRgb(0x33, 0x22, 0x11));
  EXPECT_EQ(image.pixel(2, 1), qRgb(0xCC, 0xBB, 0xAA));
  EXPECT_EQ(Canvas::from_qimage(image).pixel(2, 1), 0x00AABBCCu);
  EXPECT_FALSE(is_valid(dc, Kind::dc));
}

TEST(GdiDrawing, DisplayDcAndSysColors) {
  // Only "DISPLAY" gives a DC; "PRINTER" gives 0.
  EXPECT_EQ(CreateDCA("PRINTER", "", "", 0), 0u);
  const Handle display = CreateDCA("DISPLAY", "", "", 0);
  ASSERT_NE(display, 0u);
  const Handle mem = CreateCompatibleDC(display);
  EXPECT_NE(mem, 0u);
  DeleteDC(mem);
  DeleteDC(display);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(99), 0u);
}
