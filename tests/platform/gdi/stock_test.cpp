/*
 * Checks library loading and stock pictures: which library names load, how picture names map to
 * bitmap and icon numbers, and how LoadBitmapA and LoadImageA turn those numbers into bitmaps on
 * STOCK_MASK_GREY and icons of the asked or default size. The fixture resets the per-library
 * counts before each test and sets PBVM90.DLL as the available library afterwards, so a test that
 * changes the list leaves the next one unaffected. Loaded modules are freed, and the stock bitmap
 * test checks that no bitmap or icon stays alive.
 */
#include "platform/gdi/icon.h"
#include "platform/gdi/imagelist.h"
#include "platform/gdi/stock.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

class StockLibraries : public testing::Test {
 protected:
  void SetUp() override { reset_library_counts(); }
  void TearDown() override { set_available_libraries({"PBVM90.DLL"}); }
};

}  // namespace

// A number of 1 or more means the library has that picture; names are matched without regard to
// case, "sort!" has both kinds, and names that are unknown, lack the "!" or are empty give no
// picture.
TEST_F(StockLibraries, PictureNamesMapToBitmapAndIconNumbers) {
  struct Case {
    const char* name;
    bool bitmap;
    bool icon;
  };
  for (Case c : {Case{"Custom038!", true, false}, Case{"custom038!", true, false}, Case{"sort!", true, true},
                 Case{"AppIcon!", false, true}, Case{"logo.ico", false, false}, Case{"Nothing!", false, false},
                 Case{"", false, false}}) {
    SCOPED_TRACE(c.name);
    // The library name differs in case from the available "PBVM90.DLL", and the lookup still
    // answers.
    const auto bitmap = FN_ResGetBitmapID("PBVM90.dll", c.name);
    const auto icon = FN_ResGetIconID("PBVM90.dll", c.name);
    ASSERT_TRUE(bitmap && icon);
    EXPECT_EQ(*bitmap >= 1, c.bitmap);
    EXPECT_EQ(*icon >= 1, c.icon);
  }
}

TEST_F(StockLibraries, OnlyAvailableLibrariesLoadAndBind) {
  EXPECT_NE(LoadLibraryA("PBVM90.DLL"), 0u);
  EXPECT_EQ(LoadLibraryA("PBVM110.DLL"), 0u);
  // A library that is not available gives no answer at all, not a zero number.
  EXPECT_FALSE(FN_ResGetBitmapID("PBVM80.dll", "sort!").has_value());
  // The counts found "PBVM110.DLL" under a lower-case name, so their names also ignore case.
  EXPECT_EQ(library_counts("pbvm110.dll").failed_loads, 1);

  // Replacing the list makes PBVM90 fail to load and lets PBVM70 answer lookups.
  set_available_libraries({"PBVM110.DLL", "PBVM70.DLL"});
  const Handle pb110 = LoadLibraryA("pbvm110.dll");
  EXPECT_NE(pb110, 0u);
  EXPECT_EQ(LoadLibraryA("PBVM90.DLL"), 0u);
  EXPECT_TRUE(FN_ResGetIconID("PBVM70.dll", "AppIcon!").has_value());
  EXPECT_EQ(FreeLibrary(pb110), 1);
  EXPECT_EQ(FreeLibrary(pb110), 0);  // nothing left to release
  // One load and one free are counted; the refused second free adds no free.
  EXPECT_EQ(library_counts("PBVM110.DLL").loads, 1);
  EXPECT_EQ(library_counts("PBVM110.DLL").frees, 1);
}

TEST_F(StockLibraries, StockBitmapBecomesA16PixelIconOnTheMaskGrey) {
  reset_counts();
  const Handle module = LoadLibraryA("PBVM90.DLL");
  const int32_t id = *FN_ResGetBitmapID("PBVM90.dll", "Custom038!");
  const Handle bitmap = LoadBitmapA(module, id);
  ASSERT_NE(bitmap, 0u);
  EXPECT_EQ(bitmap_canvas(bitmap)->width(), 16);
  // The stock bitmap is 16 pixels wide with the mask grey at its corner, the colour that the image
  // list below turns transparent.
  EXPECT_EQ(bitmap_canvas(bitmap)->pixel(0, 0), STOCK_MASK_GREY);

  const Handle list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
  // The index AddMasked returns feeds GetIcon directly.
  const Handle icon = ImageList_GetIcon(list, ImageList_AddMasked(list, bitmap, STOCK_MASK_GREY), ILD_TRANSPARENT);
  ImageList_Destroy(list);
  DeleteObject(bitmap);
  FreeLibrary(module);
  // The icon is read after the list, bitmap and module are gone, so it keeps its own image.
  const QImage image = icon_image(icon);
  EXPECT_EQ(image.size(), QSize(16, 16));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(8, 8)), 255);
  DestroyIcon(icon);
  EXPECT_EQ(counts(Kind::bitmap).live(), 0);
  EXPECT_EQ(counts(Kind::icon).live(), 0);
}

// LR_DEFAULTSIZE with 0 x 0 gives an icon SM_CXICON wide.
TEST_F(StockLibraries, StockIconComesAtTheDefaultSizeAndNeedsItsModule) {
  const Handle module = LoadLibraryA("PBVM90.DLL");
  const int32_t id = *FN_ResGetIconID("PBVM90.dll", "AppIcon!");
  const Handle icon = LoadImageA(module, id, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
  EXPECT_EQ(icon_width(icon), SM_CXICON);
  DestroyIcon(icon);
  // Without a module handle neither loader finds the picture, and an unknown number also gives 0.
  EXPECT_EQ(LoadImageA(0, id, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE), 0u);
  EXPECT_EQ(LoadBitmapA(0, *FN_ResGetBitmapID("PBVM90.dll", "Custom038!")), 0u);
  EXPECT_EQ(LoadImageA(module, 99999, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE), 0u);
  FreeLibrary(module);
}

// Bitmaps keep their own 16 pixels in any zero dimension, with or without LR_DEFAULTSIZE; icons
// keep their own 32 x 32 only for 0 x 0 without the flag, while a single zero dimension or
// LR_DEFAULTSIZE gives SM_CXICON there, and an explicit 20 x 12 wins over the flag.
TEST_F(StockLibraries, LoadImageByNumberTakesTheAskedSizeWithOwnOrDefaultForZero) {
  const Handle module = LoadLibraryA("PBVM90.DLL");
  const int32_t bitmap_id = *FN_ResGetBitmapID("PBVM90.dll", "Custom038!");  // 16 x 16
  const int32_t icon_id = *FN_ResGetIconID("PBVM90.dll", "sort!");          // 32 x 32
  struct Case {
    uint32_t type;
    int32_t cx, cy;
    uint32_t flags;
    QSize expected;
  };
  for (const Case& c : {Case{IMAGE_BITMAP, 0, 0, 0, QSize(16, 16)}, Case{IMAGE_BITMAP, 32, 0, 0, QSize(32, 16)},
                        Case{IMAGE_BITMAP, 0, 24, LR_DEFAULTSIZE, QSize(16, 24)},
                        Case{IMAGE_ICON, 0, 0, 0, QSize(32, 32)}, Case{IMAGE_ICON, 16, 0, 0, QSize(16, SM_CXICON)},
                        Case{IMAGE_ICON, 0, 0, LR_DEFAULTSIZE, QSize(SM_CXICON, SM_CXICON)},
                        Case{IMAGE_ICON, 20, 12, LR_DEFAULTSIZE, QSize(20, 12)}}) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.cx << "x" << c.cy << " flags " << c.flags);
    const Handle loaded = LoadImageA(module, c.type == IMAGE_BITMAP ? bitmap_id : icon_id, c.type, c.cx, c.cy, c.flags);
    ASSERT_NE(loaded, 0u);
    if (c.type == IMAGE_BITMAP) {
      EXPECT_EQ(QSize(bitmap_canvas(loaded)->width(), bitmap_canvas(loaded)->height()), c.expected);
      // A stretched stock bitmap still has the mask grey at its corner.
      EXPECT_EQ(bitmap_canvas(loaded)->pixel(0, 0), STOCK_MASK_GREY);
      DeleteObject(loaded);
    } else {
      EXPECT_EQ(icon_image(loaded).size(), c.expected);
      DestroyIcon(loaded);
    }
  }
  FreeLibrary(module);
}
