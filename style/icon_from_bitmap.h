#pragma once
// Turns a bitmap into an icon through a masked image list: cells of
// width x height, pixels of the mask colour transparent, the first cell
// taken. The image list and the bitmap are released; no step is checked.
#include <cstdint>

uint32_t icon_from_bitmap(uint32_t bitmap, int32_t width, int32_t height, int32_t mask_color);
