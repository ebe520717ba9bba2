/*
 * Checks loading icons and bitmaps from files with LoadImageA, reading and counting icons with
 * ExtractIconA, the icon given for the running program, destroy bookkeeping, and drawing icons
 * with DrawIconEx and DrawStateA. IconFiles writes a 24 x 24 icon and an 8 x 4 bitmap into a fresh
 * temporary directory before each of its tests, so those tests read real files. The GdiIcon tests
 * build icons in memory from sample_icon_image and draw them onto MemoryDc canvases filled with
 * kBack. Each test destroys the handles it makes, and the counting test resets the shared counters
 * first so its numbers are its own.
 */
#include "gdi_fixture.h"
#include "platform/gdi/icon.h"

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

// Background of every drawing canvas here, so a pixel still equal to kBack after a draw was left
// unpainted.
constexpr ColorRef kBack = 0x000000FF;

// A 24 x 24 icon: transparent except a black square at (4..11, 4..11).
QImage sample_icon_image() {
  // ARGB32 keeps the alpha channel, which the drawing tests rely on to tell transparent pixels
  // from the black square.
  QImage image(24, 24, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 4; y < 12; ++y) {
    for (int x = 4; x < 12; ++x) image.setPixel(x, y, qRgba(0, 0, 0, 255));
  }
  return image;
}

// dir_ is removed along with the fixture, so each test gets its own copies of both files.
class IconFiles : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ico_ = dir_.filePath("arrow.ico").toStdString();
    bmp_ = dir_.filePath("pic.bmp").toStdString();
    // The ASSERT stops the test in SetUp if Qt cannot write the icon format.
    ASSERT_TRUE(QImageWriter(QString::fromStdString(ico_), "ico").write(sample_icon_image()));
    QImage bmp(8, 4, QImage::Format_RGB32);
    bmp.fill(qRgb(10, 20, 30));
    // A single odd pixel in the far corner shows where the last source pixel ends up after a
    // stretch: 16 x 16 from 8 x 4 puts (7, 3) at (15, 15).
    bmp.setPixel(7, 3, qRgb(200, 100, 50));
    ASSERT_TRUE(bmp.save(QString::fromStdString(bmp_), "BMP"));
  }
  QTemporaryDir dir_;
  std::string ico_;
  std::string bmp_;
};

}  // namespace

// With 0 x 0 and no LR_DEFAULTSIZE the icon keeps the file's 24 pixels, an explicit 16 x 16 wins,
// and 0 x 0 with LR_DEFAULTSIZE gives 32.
TEST_F(IconFiles, IconSizeFollowsTheRequestAndTheDefaultSizeFlag) {
  struct Case {
    int32_t cx, cy;
    uint32_t flags;
    int32_t expected;
  };
  for (Case c : {Case{0, 0, LR_LOADFROMFILE, 24}, Case{16, 16, LR_LOADFROMFILE, 16},
                 Case{0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE, 32}}) {
    const Handle icon = LoadImageA(0, ico_, IMAGE_ICON, c.cx, c.cy, c.flags);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(icon_width(icon), c.expected);
    EXPECT_EQ(icon_height(icon), c.expected);
    // DestroyIcon returns 1 for a live icon.
    EXPECT_EQ(DestroyIcon(icon), 1);
  }
}

// Each failure gives handle 0: a missing file, a bitmap file asked for as an icon, an icon file
// without LR_LOADFROMFILE, and an empty name.
TEST_F(IconFiles, FilesThatCannotBeLoadedGiveZero) {
  EXPECT_EQ(LoadImageA(0, dir_.filePath("none.ico").toStdString(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(LoadImageA(0, bmp_, IMAGE_ICON, 16, 16, LR_LOADFROMFILE), 0u);  // not an icon file
  EXPECT_EQ(LoadImageA(0, ico_, IMAGE_ICON, 16, 16, 0), 0u);                // no file flag
  EXPECT_EQ(LoadImageA(0, "", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
}

// For bitmaps, 0 x 0 keeps the file's size even with LR_DEFAULTSIZE, and 16 x 16 stretches both
// ways, so corner pixels map to corner pixels.
TEST_F(IconFiles, BitmapFilesLoadAtTheirSizeOrStretched) {
  const Handle own = LoadImageA(0, bmp_, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
  ASSERT_NE(own, 0u);
  EXPECT_EQ(bitmap_canvas(own)->width(), 8);
  EXPECT_EQ(bitmap_canvas(own)->pixel(7, 3), RGB(200, 100, 50));
  const Handle sized = LoadImageA(0, bmp_, IMAGE_BITMAP, 16, 16, LR_LOADFROMFILE | LR_DEFAULTSIZE);
  ASSERT_NE(sized, 0u);
  EXPECT_EQ(bitmap_canvas(sized)->width(), 16);
  EXPECT_EQ(bitmap_canvas(sized)->height(), 16);
  EXPECT_EQ(bitmap_canvas(sized)->pixel(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(bitmap_canvas(sized)->pixel(15, 15), RGB(200, 100, 50));
  DeleteObject(own);
  DeleteObject(sized);
}

// Index 0 gives an icon handle, which is always above 1; index 0xFFFFFFFF gives the number of
// icons (1 here); an index past that count gives 0; a readable file that holds no icon gives 1; a
// missing file gives 0.
TEST_F(IconFiles, ExtractIconReadsIconFilesAndCountsThem) {
  const Handle icon = ExtractIconA(0, ico_, 0);
  ASSERT_GT(icon, 1u);
  EXPECT_EQ(icon_width(icon), 24);
  DestroyIcon(icon);
  EXPECT_EQ(ExtractIconA(0, ico_, 0xFFFFFFFF), 1u);
  EXPECT_EQ(ExtractIconA(0, ico_, 1), 0u);
  EXPECT_EQ(ExtractIconA(0, bmp_, 0), 1u);  // a file without icons
  EXPECT_EQ(ExtractIconA(0, dir_.filePath("none.exe").toStdString(), 0), 0u);
}

// Without an application icon set, the running program yields a 32-wide stock icon; after
// set_application_icon the 48 x 48 image comes back instead.
TEST(GdiIcon, OwnProgramGivesTheApplicationIcon) {
  const Handle stock = ExtractIconA(0, "/proc/self/exe", 0);
  ASSERT_GT(stock, 1u);
  EXPECT_EQ(icon_width(stock), 32);
  DestroyIcon(stock);

  QImage own(48, 48, QImage::Format_ARGB32);
  own.fill(qRgba(1, 2, 3, 255));
  set_application_icon(own);
  const Handle icon = ExtractIconA(0, "/proc/self/exe", 0);
  EXPECT_EQ(icon_width(icon), 48);
  EXPECT_EQ(icon_image(icon).pixel(0, 0), qRgba(1, 2, 3, 255));
  DestroyIcon(icon);
  // The null image clears the application icon again, so later tests see the stock one.
  set_application_icon(QImage());
}

// Destroying a twice and destroying 0xFFFFFFFF each return 0 and add one bad destroy, giving two;
// the live count goes 2 created minus 2 destroyed to 0.
TEST(GdiIcon, EachIconIsDestroyedOnceAndCounted) {
  reset_counts();
  const Handle a = CreateIconFromImage(sample_icon_image());
  const Handle b = CreateIconFromImage(sample_icon_image());
  EXPECT_EQ(counts(Kind::icon).created, 2);
  EXPECT_EQ(DestroyIcon(a), 1);
  EXPECT_EQ(DestroyIcon(a), 0);
  EXPECT_EQ(DestroyIcon(0xFFFFFFFF), 0);
  EXPECT_EQ(DestroyIcon(b), 1);
  EXPECT_EQ(counts(Kind::icon).destroyed, 2);
  EXPECT_EQ(counts(Kind::icon).bad_destroys, 2);
  EXPECT_EQ(counts(Kind::icon).live(), 0);
}

// At natural size the square covers 4..11 of the source, so drawn at (2, 3) the pixel (6, 7) is
// black, while (5, 7) and (14, 7) lie just left of it and just past it.
TEST(GdiIcon, DrawIconExKeepsTransparentPixelsAndStretches) {
  MemoryDc mem(40, 40, kBack);
  const Handle icon = CreateIconFromImage(sample_icon_image());
  EXPECT_EQ(DrawIconEx(mem.dc, 2, 3, icon, 0, 0, 0, 0, DI_NORMAL), 1);
  EXPECT_EQ(mem.at(2 + 4, 3 + 4), 0u);
  EXPECT_EQ(mem.at(2 + 3, 3 + 4), kBack);
  EXPECT_EQ(mem.at(2 + 12, 3 + 4), kBack);

  MemoryDc half(40, 40, kBack);
  // Drawn at 12 x 12 every source pixel halves, so the square shrinks to 2..5 and (6, 6) stays
  // background.
  DrawIconEx(half.dc, 0, 0, icon, 12, 12, 0, 0, DI_NORMAL);
  EXPECT_EQ(half.at(2, 2), 0u);
  EXPECT_EQ(half.at(5, 5), 0u);
  EXPECT_EQ(half.at(6, 6), kBack);

  // An invalid icon handle makes DrawIconEx return 0.
  EXPECT_EQ(DrawIconEx(mem.dc, 0, 0, 0xFFFFFFFF, 16, 16, 0, 0, DI_NORMAL), 0);
  DestroyIcon(icon);
}

// Disabled drawing turns the opaque black pixel at source (1, 1) into a shadow at (6, 6) and a
// highlight one pixel right and down at (7, 7); the white pixel at (3, 0) gives neither, so (8, 5)
// and its own offset (9, 6) stay background.
TEST(GdiIcon, DisabledStateEmbossesTheDarkPixels) {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setPixel(1, 1, qRgba(0, 0, 0, 255));
  image.setPixel(3, 0, qRgba(255, 255, 255, 255));  // white makes no ink
  const Handle icon = CreateIconFromImage(image);
  MemoryDc mem(10, 10, kBack);
  ASSERT_EQ(DrawStateA(mem.dc, 0, 0, icon, 0, 5, 5, 4, 4, DST_ICON | DSS_DISABLED), 1);
  EXPECT_EQ(mem.at(6, 6), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(mem.at(7, 7), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(mem.at(8, 5), kBack);
  EXPECT_EQ(mem.at(9, 6), kBack);
  EXPECT_EQ(mem.at(5, 5), kBack);

  MemoryDc normal(10, 10, kBack);
  // In the normal state the same icon draws black at (6, 6) and white at (8, 5).
  DrawStateA(normal.dc, 0, 0, icon, 0, 5, 5, 4, 4, DST_ICON | DSS_NORMAL);
  EXPECT_EQ(normal.at(6, 6), 0u);
  EXPECT_EQ(normal.at(8, 5), 0x00FFFFFFu);
  // A null icon handle makes DrawStateA return 0.
  EXPECT_EQ(DrawStateA(mem.dc, 0, 0, 0, 0, 5, 5, 4, 4, DST_ICON | DSS_DISABLED), 0);
  DestroyIcon(icon);
}

// The 8 x 8 canvas is a tiny corner of the 60000 x 60000 stretch, and the draw still returns 1.
TEST(GdiIcon, HugeStretchOnlyVisitsTheCanvas) {
  MemoryDc mem(8, 8, kBack);
  const Handle icon = CreateIconFromImage(sample_icon_image());
  // 60000 / 24 = 2500 pixels per source pixel: the canvas sees the transparent corner only.
  EXPECT_EQ(DrawIconEx(mem.dc, 0, 0, icon, 60000, 60000, 0, 0, DI_NORMAL), 1);
  EXPECT_EQ(mem.at(7, 7), kBack);
  // Shifting by -10000 places canvas column 0 at stretched column 10000, and 10000 / 2500 = 4.
  EXPECT_EQ(DrawIconEx(mem.dc, -10000, -10000, icon, 60000, 60000, 0, 0, DI_NORMAL), 1);
  EXPECT_EQ(mem.at(0, 0), 0u);  // source pixel (4, 4): inside the black square
  DestroyIcon(icon);
}
