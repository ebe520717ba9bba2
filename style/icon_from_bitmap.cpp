/*
 * Builds a single icon from one masked bitmap and hands back its handle.
 */
#include "style/icon_from_bitmap.h"

#include "platform/gdi/imagelist.h"

uint32_t icon_from_bitmap(uint32_t bitmap, int32_t width, int32_t height, int32_t mask_color) {
  const gdi::Handle list = gdi::ImageList_Create(width, height, gdi::ILC_COLOR32 | gdi::ILC_MASK, 4, 4);
  const int32_t index = gdi::ImageList_AddMasked(list, bitmap, static_cast<gdi::ColorRef>(mask_color));
  const gdi::Handle icon = gdi::ImageList_GetIcon(list, index, gdi::ILD_TRANSPARENT);
  gdi::ImageList_Destroy(list);
  // The bitmap handle is deleted here, so the caller must not use it after this call.
  gdi::DeleteObject(bitmap);
  return icon;
}
