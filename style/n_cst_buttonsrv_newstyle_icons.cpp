// Icon loading of the button services: icon files, bitmap files and the
// runtime's stock pictures, turned into icon handles the service owns.
#include <optional>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/stock.h"
#include "platform/pbui/global_functions.h"
#include "style/icon_from_bitmap.h"
#include "style/icon_name.h"
#include "style/n_cst_buttonsrv_newstyle.h"
#include "style/stock_picture.h"

namespace {

// Stock bitmaps become square icons of this many pixels, whatever size the caller asked for.
constexpr int32_t stock_bitmap_cell = 16;

// The runtime library of a version that has stock lookups, or none.
std::optional<std::string> lookup_library(int16_t version) {
  // Only versions 7, 8 and 9 name a lookup library; version 9, for example, gives "PBVM90.dll".
  // Any other version yields nullopt, which is passed on to the stock lookups.
  if (version != 7 && version != 8 && version != 9) return std::nullopt;
  return "PBVM" + std::to_string(version) + "0.dll";
}

// Calls the host's loadimage with instance 0 and a square size, where cx and cy are both size. A
// call that gives no value yields 0.
uint32_t host_loadimage(const std::string& name, uint32_t type, int16_t size, uint32_t flags) {
  const auto cx = static_cast<uint32_t>(size);
  return pb::ui::host_functions()
      .call<uint32_t>("loadimage", uint32_t{0}, std::string(name), type, cx, cx, flags)
      .value_or(0);
}

}  // namespace

int32_t n_cst_buttonsrv_newstyle::fn_resgetbitmapid(const std::string& as_filename) {
  return stock_bitmap_id(lookup_library(ii_pbversion), as_filename);
}

int32_t n_cst_buttonsrv_newstyle::fn_resgeticonid(const std::string& as_filename) {
  return stock_icon_id(lookup_library(ii_pbversion), as_filename);
}

int32_t n_cst_buttonsrv_newstyle::of_getstockicon(const pb::nstring& as_stockbitmap, int16_t& ai_imagetype) {
  return stock_picture_id(lookup_library(ii_pbversion), as_stockbitmap, ai_imagetype);
}

int32_t n_cst_buttonsrv_newstyle::of_getmaskcolor(int32_t al_bitmaphandle) {
  return bitmap_mask_color(al_bitmaphandle);
}

// Icon files load directly at the requested size. Bitmap files load at their default size and are
// turned into a size-by-size icon with their own mask colour. A name of kind none gives 0, and
// stock pictures continue below the switch.
int32_t n_cst_buttonsrv_newstyle::of_geticonhandle(const pb::nstring& as_iconname, int16_t ai_size) {
  switch (classify_icon_name(as_iconname)) {
    case icon_name_kind::icon_file:
      return static_cast<int32_t>(host_loadimage(*as_iconname, image_icon, ai_size, lr_loadfromfile));
    case icon_name_kind::bitmap_file: {
      const uint32_t bitmap = host_loadimage(*as_iconname, image_bitmap, ai_size, lr_loadfromfile + lr_defaultsize);
      const int32_t mask = of_getmaskcolor(static_cast<int32_t>(bitmap));
      return static_cast<int32_t>(icon_from_bitmap(bitmap, ai_size, ai_size, mask));
    }
    case icon_name_kind::stock_picture: break;
    case icon_name_kind::none: return 0;
  }
  // This library name is built from ii_pbversion without the 7 to 9 check of lookup_library. When
  // the library does not load, the result is -1, which is kept apart from the 0 returned for no
  // icon.
  const std::string library = "PBVM" + std::to_string(ii_pbversion) + "0.DLL";
  const gdi::Handle module = gdi::LoadLibraryA(library);
  if (module < 1) return -1;
  int16_t image_type = 0;
  const int32_t id = of_getstockicon(as_iconname, image_type);
  uint32_t icon = 0;
  // An id below 1, or an image type that is neither bitmap nor icon, leaves icon at 0.
  if (id >= 1 && image_type == static_cast<int16_t>(image_bitmap)) {
    const gdi::Handle bitmap = gdi::LoadBitmapA(module, id);
    // Stock bitmaps use one fixed grey mask instead of a colour measured from the bitmap.
    const auto mask = static_cast<int32_t>(gdi::STOCK_MASK_GREY);
    icon = icon_from_bitmap(bitmap, stock_bitmap_cell, stock_bitmap_cell, mask);
  } else if (id >= 1 && image_type == static_cast<int16_t>(image_icon)) {
    icon = gdi::LoadImageA(module, id, image_icon, 0, 0, lr_defaultsize);
  }
  // The library is released on every path that loaded it, after the picture has been turned into a
  // handle.
  gdi::FreeLibrary(module);
  return static_cast<int32_t>(icon);
}
