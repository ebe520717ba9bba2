// The picture of uo_st_gradient: a stock picture of the runtime, looked up
// in the version 9 library and loaded from the library gs_icov selects.
#include <optional>

#include "platform/pb/ui/runtime_error.h"
#include "platform/win32/gdi/icon.h"
#include "platform/win32/gdi/stock.h"
#include "style/icon_from_bitmap.h"
#include "style/uo_st_gradient.h"

namespace {

constexpr const char* lookup_library = "PBVM90.DLL";
constexpr int32_t cell = 16;

int32_t bound_result(const std::optional<int32_t>& result, const char* entry) {
  if (result) return *result;
  pb::ui::raise_runtime_error(pb::ui::error_external_function, std::string("error calling external function ") + entry);
  return 0;
}

void free_if_loaded(gdi::Handle module) {
  if (module != 0) gdi::FreeLibrary(module);
}

}  // namespace

int32_t uo_st_gradient::of_getstockicon(const pb::nstring& as_stockbitmap, int16_t& ai_imagetype) {
  if (!as_stockbitmap || as_stockbitmap->empty()) return -1;
  const int32_t bitmap_id =
      bound_result(gdi::FN_ResGetBitmapID(lookup_library, *as_stockbitmap), "FN_ResGetBitmapID");
  if (bitmap_id >= 1) {
    ai_imagetype = static_cast<int16_t>(image_bitmap);
    return bitmap_id;
  }
  ai_imagetype = static_cast<int16_t>(image_icon);
  return bound_result(gdi::FN_ResGetIconID(lookup_library, *as_stockbitmap), "FN_ResGetIconID");
}

int32_t uo_st_gradient::of_getmaskcolor(int32_t al_bitmaphandle) {
  const gdi::Handle display = gdi::CreateDCA("DISPLAY", "", "", 0);
  if (display == 0) return -1;
  const gdi::Handle memory = gdi::CreateCompatibleDC(display);
  if (memory == 0) {
    gdi::DeleteDC(display);
    return -1;
  }
  const gdi::Handle previous = gdi::SelectObject(memory, static_cast<gdi::Handle>(al_bitmaphandle));
  const auto color = static_cast<int32_t>(gdi::GetPixel(memory, 0, 0));
  gdi::SelectObject(memory, previous);
  gdi::DeleteDC(memory);
  gdi::DeleteDC(display);
  return color;
}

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
