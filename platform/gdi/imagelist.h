#pragma once
// Image lists: cells of one size cut from bitmaps, with a transparent colour.
#include "platform/gdi/gdi.h"

#include <cstdint>

namespace gdi {

constexpr uint32_t ILC_MASK = 0x1;
constexpr uint32_t ILC_COLOR32 = 0x20;
constexpr uint32_t ILD_NORMAL = 0x0;
constexpr uint32_t ILD_TRANSPARENT = 0x1;
constexpr ColorRef CLR_NONE = 0xFFFFFFFFu;

Handle ImageList_Create(int32_t cx, int32_t cy, uint32_t flags, int32_t initial, int32_t grow);
// Adds the bitmap cut into cells of the list's width (at least one); pixels of
// colour mask become transparent (CLR_NONE: none). Index of the first image, -1 on failure.
int32_t ImageList_AddMasked(Handle himl, Handle hbitmap, ColorRef mask);
Handle ImageList_GetIcon(Handle himl, int32_t index, uint32_t flags);  // a new icon, 0 on failure
int32_t ImageList_Destroy(Handle himl);
int32_t ImageList_GetImageCount(Handle himl);

}  // namespace gdi

namespace gdi {

// The runtime library exports the same image-list entries under its own names.
inline Handle PBImageList_Create(int32_t cx, int32_t cy, uint32_t flags, int32_t initial, int32_t grow) {
  return ImageList_Create(cx, cy, flags, initial, grow);
}
inline int32_t PBImageList_AddMasked(Handle himl, Handle hbitmap, ColorRef mask) {
  return ImageList_AddMasked(himl, hbitmap, mask);
}
inline Handle PBImageList_GetIcon(Handle himl, int32_t index, uint32_t flags) {
  return ImageList_GetIcon(himl, index, flags);
}
inline int32_t PBImageList_Destroy(Handle himl) { return ImageList_Destroy(himl); }

}  // namespace gdi
