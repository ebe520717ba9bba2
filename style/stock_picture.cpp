/*
 * Finds the resource ids of stock pictures through a runtime library's lookup entries, preferring
 * a bitmap to an icon, and reads a bitmap's top-left pixel as its mask colour. A lookup entry that
 * fails raises the runtime error but still yields 0, so callers see it like an unknown name.
 */
#include "style/stock_picture.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/stock.h"
#include "platform/pbui/runtime_error.h"

namespace {

int32_t bound_result(const std::optional<int32_t>& result, const std::string& entry) {
  if (result) return *result;
  pb::ui::raise_runtime_error(pb::ui::error_external_function, "error calling external function " + entry);
  return 0;
}

}  // namespace

int32_t bitmap_mask_color(int32_t bitmap) {
  // A memory DC must be compatible with some DC, and the display's serves. Each early return frees
  // what was made so far.
  const gdi::Handle display = gdi::CreateDCA("DISPLAY", "", "", 0);
  if (display == 0) return -1;
  const gdi::Handle memory = gdi::CreateCompatibleDC(display);
  if (memory == 0) {
    gdi::DeleteDC(display);
    return -1;
  }
  const gdi::Handle previous = gdi::SelectObject(memory, static_cast<gdi::Handle>(bitmap));
  const auto color = static_cast<int32_t>(gdi::GetPixel(memory, 0, 0));
  // The previous object goes back before the DC is deleted, so the caller's bitmap is left
  // unselected.
  gdi::SelectObject(memory, previous);
  gdi::DeleteDC(memory);
  gdi::DeleteDC(display);
  return color;
}

int32_t stock_bitmap_id(const std::optional<std::string>& library, const std::string& name) {
  if (!library) return 0;
  return bound_result(gdi::FN_ResGetBitmapID(*library, name), "FN_ResGetBitmapID");
}

int32_t stock_icon_id(const std::optional<std::string>& library, const std::string& name) {
  if (!library) return 0;
  return bound_result(gdi::FN_ResGetIconID(*library, name), "FN_ResGetIconID");
}

int32_t stock_picture_id(const std::optional<std::string>& library, const pb::nstring& name, int16_t& image_type) {
  if (!name || name->empty()) return -1;
  const int32_t bitmap_id = stock_bitmap_id(library, *name);
  if (bitmap_id >= 1) {
    image_type = static_cast<int16_t>(gdi::IMAGE_BITMAP);
    return bitmap_id;
  }
  // A bitmap id below 1 falls through to here, and image_type becomes IMAGE_ICON even when the
  // icon lookup also gives 0.
  image_type = static_cast<int16_t>(gdi::IMAGE_ICON);
  return stock_icon_id(library, *name);
}
