/*
 * Checks image lists: a grey strip bitmap is added with a mask colour, cut into 16 x 16 cells, and
 * read back as icons whose mask-coloured pixels are transparent, while CLR_NONE keeps every pixel
 * opaque. Failing calls return 0 for handles and -1 for indexes. The first test resets the shared
 * object counts and, after destroying the list, the bitmap and both icons, expects no image list,
 * icon or bitmap left alive.
 */
#include "gdi_fixture.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/imagelist.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

// Read back through an icon this ColorRef is qRgba(0xC6, 0xC3, 0xC6), the red value held in the
// low byte.
constexpr ColorRef kGrey = 0x00C6C3C6;

// A 40 x 16 bitmap: grey background, red pixel at (3, 3), blue at (19, 3).
Handle strip_bitmap() {
  // The 1 x 1 context serves only to create and paint the bitmap, which is deselected again before
  // returning so the caller gets it unselected.
  MemoryDc mem(1, 1);
  const Handle bitmap = CreateCompatibleBitmap(mem.dc, 40, 16);
  const Handle old = SelectObject(mem.dc, bitmap);
  const Handle brush = CreateSolidBrush(kGrey);
  FillRect(mem.dc, Rect{0, 0, 40, 16}, brush);
  DeleteObject(brush);
  // 0x000000FF reads back as red and 0x00FF0000 as blue; x = 19 is column 3 of the second 16-pixel
  // cell.
  SetPixel(mem.dc, 3, 3, 0x000000FF);
  SetPixel(mem.dc, 19, 3, 0x00FF0000);
  SelectObject(mem.dc, old);
  return bitmap;
}

}  // namespace

TEST(GdiImageList, MaskColourBecomesTransparentAndWideBitmapsGiveSeveralImages) {
  reset_counts();
  const Handle bitmap = strip_bitmap();
  const Handle list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
  // AddMasked returns the index of the first image it added.
  EXPECT_EQ(ImageList_AddMasked(list, bitmap, kGrey), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);  // 40 / 16 whole cells
  const Handle first = ImageList_GetIcon(list, 0, ILD_TRANSPARENT);
  const Handle second = ImageList_GetIcon(list, 1, ILD_TRANSPARENT);
  EXPECT_EQ(icon_width(first), 16);
  EXPECT_EQ(qAlpha(icon_image(first).pixel(0, 0)), 0);
  EXPECT_EQ(icon_image(first).pixel(3, 3), qRgba(255, 0, 0, 255));
  EXPECT_EQ(icon_image(second).pixel(3, 3), qRgba(0, 0, 255, 255));
  // Index 2 is past the two images, so no icon is made.
  EXPECT_EQ(ImageList_GetIcon(list, 2, ILD_TRANSPARENT), 0u);
  EXPECT_EQ(ImageList_Destroy(list), 1);
  // A second destroy of the same list returns 0.
  EXPECT_EQ(ImageList_Destroy(list), 0);
  DeleteObject(bitmap);
  DestroyIcon(first);
  DestroyIcon(second);
  EXPECT_EQ(counts(Kind::imagelist).live(), 0);
  EXPECT_EQ(counts(Kind::icon).live(), 0);
  EXPECT_EQ(counts(Kind::bitmap).live(), 0);
}

TEST(GdiImageList, NoMaskColourKeepsEveryPixel) {
  const Handle bitmap = strip_bitmap();
  const Handle list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
  // CLR_NONE names no mask colour, so the grey at (0, 0) stays fully opaque.
  ImageList_AddMasked(list, bitmap, CLR_NONE);
  const Handle icon = ImageList_GetIcon(list, 0, ILD_TRANSPARENT);
  EXPECT_EQ(icon_image(icon).pixel(0, 0), qRgba(0xC6, 0xC3, 0xC6, 255));
  DestroyIcon(icon);
  ImageList_Destroy(list);
  DeleteObject(bitmap);
}

// A width of 0, a null list, a null icon request and an invalid bitmap handle each fail.
TEST(GdiImageList, FailuresReturnTheirMarkers) {
  EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 4, 4), 0u);
  EXPECT_EQ(ImageList_AddMasked(0, 0, 0), -1);
  EXPECT_EQ(ImageList_GetIcon(0, 0, 0), 0u);
  const Handle list = ImageList_Create(16, 16, ILC_MASK, 4, 4);
  EXPECT_EQ(ImageList_AddMasked(list, 0xFFFFFFFF, 0), -1);
  ImageList_Destroy(list);
}
