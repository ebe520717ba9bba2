// The picture of uo_st_gradient: a stock picture of the runtime, looked up
// in the version 9 library and loaded from the library gs_icov selects.
#include "platform/gdi/icon.h"
#include "platform/gdi/stock.h"
#include "style/icon_from_bitmap.h"
#include "style/stock_picture.h"
#include "style/uo_st_gradient.h"

namespace {

constexpr const char* lookup_library = "PBVM90.DLL";
constexpr int32_t cell = 16;

void free_if_loaded(gdi::Handle module) {
  if (module != 0) gdi::FreeLibrary(module);
}

}  // namespace

int32_t uo_st_gradient::of_getstockicon(const pb::nstring& as_stockbitmap, int16_t& ai_imagetype) {
  return stock_picture_id(std::string(lookup_library), as_stockbitmap, ai_imagetype);
}

int32_t uo_st_gradient::of_getmaskcolor(int32_t al_bitmaphandle) { return bitmap_mask_color(al_bitmaphandle); }

// Both runtime libraries are loaded for the lookup and freed again once
// the icon is made.
int32_t uo_st_gradient::of_geticonhandle(const pb::nstring& as_iconname, int16_t) {
  const gdi::Handle version9 = gdi::LoadLibraryA("PBVM90.DLL");
  const gdi::Handle version11 = gdi::LoadLibraryA("PBVM110.DLL");
  const gdi::Handle source = gs_icov == std::string("11") ? version11 : version9;
  int16_t image_type = 0;
  const int32_t id = of_getstockicon(as_iconname, image_type);
  gdi::Handle icon = 0;
  if (id >= 1 && image_type == static_cast<int16_t>(image_bitmap)) {
    const gdi::Handle bitmap = gdi::LoadBitmapA(source, id);
    icon = icon_from_bitmap(bitmap, cell, cell, of_getmaskcolor(static_cast<int32_t>(bitmap)));
  } else if (id >= 1 && image_type == static_cast<int16_t>(image_icon)) {
    icon = gdi::LoadImageA(source, id, image_icon, 0, 0, lr_defaultsize);
  }
  free_if_loaded(version11);
  free_if_loaded(version9);
  return static_cast<int32_t>(icon);
}
