// Icons of the button services: name classification, icon and bitmap files,
// stock pictures of the runtime library of each version.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "platform/gdi/icon.h"
#include "style/icon_name.h"
#include "tests/style/style_fixture.h"

namespace {

// Opens the service's icon functions to the test.
class icon_probe : public n_cst_buttonsrv_newstyle {
 public:
  // The version is stored in the inherited ii_pbversion, which picks the runtime library for stock
  // lookups: 7 gives PBVM70.DLL, 9 gives PBVM90.DLL and 11 gives PBVM110.DLL, as the version cases
  // below show.
  explicit icon_probe(int16_t version) { ii_pbversion = version; }
  using n_cst_buttonsrv_newstyle::of_geticonhandle;
  using n_cst_buttonsrv_newstyle::of_getmaskcolor;
  using n_cst_buttonsrv_newstyle::of_getstockicon;
};

class icon_loading : public style_fixture {};

TEST(icon_name, classification) {
  struct name_case {
    pb::nstring name;
    icon_name_kind kind;
  };
  // Extensions match in any case, and a trailing "!" after an extension still counts as a file.
  // ".icon" counts as an icon, and only the last extension decides ("a.bmp.ico" is an icon). A
  // bare name ending in "!" is a stock picture, and empty or null names give none.
  const name_case cases[] = {
      {"ARROW.ICO", icon_name_kind::icon_file},      {"a.bmp.ico", icon_name_kind::icon_file},
      {"pics\\x.ico!", icon_name_kind::icon_file},   {"x.icon", icon_name_kind::icon_file},
      {"pic.BMP", icon_name_kind::bitmap_file},      {"pic.bmp!", icon_name_kind::bitmap_file},
      {"Custom038!", icon_name_kind::stock_picture}, {"logo.png", icon_name_kind::none},
      {"", icon_name_kind::none},                    {std::nullopt, icon_name_kind::none},
  };
  for (const name_case& c : cases) EXPECT_EQ(classify_icon_name(c.name), c.kind) << c.name.value_or("(null)");
}

TEST_F(icon_loading, icon_and_bitmap_files) {
  QTemporaryDir dir;
  // A green 32x32 picture with one red pixel at (10,10), so the top-left colour that becomes
  // transparent is the green.
  QImage picture(32, 32, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 0));
  picture.setPixel(10, 10, qRgb(255, 0, 0));
  const std::string bmp = dir.filePath("PIC.bmp").toStdString();
  ASSERT_TRUE(picture.save(QString::fromStdString(bmp), "BMP"));
  const std::string ico = dir.filePath("arrow.ico").toStdString();
  // Whether ICO can be written depends on the Qt image plugins present, so the icon-file checks
  // run only when this save succeeded.
  const bool ico_written = picture.save(QString::fromStdString(ico), "ICO");

  icon_probe probe(9);
  // A requested size of 16 shrinks the 32-pixel bitmap to 16x16.
  const auto from_bitmap = static_cast<gdi::Handle>(probe.of_geticonhandle(bmp, 16));
  ASSERT_NE(from_bitmap, 0u);
  EXPECT_EQ(gdi::icon_width(from_bitmap), 16);
  EXPECT_EQ(gdi::icon_height(from_bitmap), 16);
  const QImage shown = gdi::icon_image(from_bitmap);
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "the top-left colour is transparent";
  // At half scale (5,5) falls on the red source pixel (10,10), which is not the top-left colour,
  // so it stays opaque.
  EXPECT_EQ(qAlpha(shown.pixel(5, 5)), 255);
  // Each returned icon belongs to the test and is destroyed here.
  gdi::DestroyIcon(from_bitmap);

  if (ico_written) {
    // Size 0 keeps the icon's own 32-pixel size.
    const auto at_own_size = static_cast<gdi::Handle>(probe.of_geticonhandle(ico, 0));
    ASSERT_NE(at_own_size, 0u);
    EXPECT_EQ(gdi::icon_width(at_own_size), 32);
    gdi::DestroyIcon(at_own_size);
  }
  // A missing file, an unhandled extension and a null name all give 0, unlike a missing stock
  // library, which gives -1.
  EXPECT_EQ(probe.of_geticonhandle(dir.filePath("missing.ico").toStdString(), 16), 0);
  EXPECT_EQ(probe.of_geticonhandle(std::string("logo.png"), 16), 0);
  EXPECT_EQ(probe.of_geticonhandle(std::nullopt, 16), 0);
}

TEST_F(icon_loading, file_icons_need_the_hosts_loadimage) {
  // Without the host's loadimage, loading an icon file gives 0 and raises exactly one
  // external-function runtime error.
  pb::ui::host_functions().remove("loadimage");
  icon_probe probe(9);
  EXPECT_EQ(probe.of_geticonhandle(std::string("x.ico"), 16), 0);
  ASSERT_EQ(pb::ui::raised_runtime_errors().size(), 1u);
  EXPECT_EQ(pb::ui::raised_runtime_errors()[0].number, pb::ui::error_external_function);
}

TEST_F(icon_loading, stock_pictures_by_runtime_version) {
  // All five libraries are available so that every version finds its own.
  gdi::set_available_libraries({"PBVM70.DLL", "PBVM80.DLL", "PBVM90.DLL", "PBVM100.DLL", "PBVM110.DLL"});
  struct version_case {
    int16_t version;
    const char* library;
    bool icon_made;
  };
  // Versions 10 and 11 still load and free their library but make no icon for this name.
  const version_case cases[] = {
      {7, "PBVM70.DLL", true},   {8, "PBVM80.DLL", true},    {9, "PBVM90.DLL", true},
      {10, "PBVM100.DLL", false}, {11, "PBVM110.DLL", false},
  };
  for (const version_case& c : cases) {
    SCOPED_TRACE(c.version);
    // Counts are reset per case so that one load and one free can be checked for each lookup.
    gdi::reset_library_counts();
    icon_probe probe(c.version);
    const int32_t icon = probe.of_geticonhandle(std::string("Custom038!"), 32);
    EXPECT_EQ(icon != 0, c.icon_made);
    if (c.icon_made) {
      // The requested size was 32, yet the stock bitmap icon comes out 16 wide.
      EXPECT_EQ(gdi::icon_width(static_cast<gdi::Handle>(icon)), 16) << "a stock bitmap is always 16 pixels";
      gdi::DestroyIcon(static_cast<gdi::Handle>(icon));
    }
    EXPECT_EQ(gdi::library_counts(c.library).loads, 1);
    EXPECT_EQ(gdi::library_counts(c.library).frees, 1);
  }
}

TEST_F(icon_loading, stock_picture_without_its_runtime_library_gives_minus_one) {
  // With no runtime library available, a stock picture name gives -1.
  gdi::set_available_libraries({});
  icon_probe probe(9);
  EXPECT_EQ(probe.of_geticonhandle(std::string("sort!"), 16), -1);
}

TEST_F(icon_loading, stock_lookup_takes_bitmaps_first) {
  icon_probe probe(9);
  // Empty and null names give -1 and leave the type argument at 42.
  int16_t type = 42;
  EXPECT_EQ(probe.of_getstockicon(std::string(""), type), -1);
  EXPECT_EQ(probe.of_getstockicon(std::nullopt, type), -1);
  EXPECT_EQ(type, 42);
  // A bitmap name sets type to 0 and returns the id that the resource lookup finds in PBVM90.DLL,
  // while -5 makes a failed lookup mismatch.
  const int32_t id = probe.of_getstockicon(std::string("Custom038!"), type);
  EXPECT_GE(id, 1);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(id, gdi::FN_ResGetBitmapID("PBVM90.DLL", "Custom038!").value_or(-5));
}

TEST_F(icon_loading, mask_colour_is_the_top_left_pixel) {
  const gdi::Handle screen = gdi::CreateCompatibleDC(0);
  const gdi::Handle bitmap = gdi::CreateCompatibleBitmap(screen, 4, 4);
  const gdi::Handle old = gdi::SelectObject(screen, bitmap);
  gdi::SetPixel(screen, 0, 0, 0x00C6C3C6);
  // The bitmap is deselected again, since a GDI bitmap can be selected into only one DC at a time,
  // and the mask colour is read back from its pixel (0,0).
  gdi::SelectObject(screen, old);
  icon_probe probe(9);
  EXPECT_EQ(probe.of_getmaskcolor(static_cast<int32_t>(bitmap)), 0x00C6C3C6);
  gdi::DeleteObject(bitmap);
  gdi::DeleteDC(screen);
}

}  // namespace
