#pragma once
// Stock pictures of the runtime libraries as the style objects look them up,
// and the mask colour of a bitmap that becomes an icon.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/pb/pbstring.h"

// The colour of the bitmap's top-left pixel, read through a memory DC made
// for the display; -1 when a DC cannot be made.
int32_t bitmap_mask_color(int32_t bitmap);

// The resource id of a stock bitmap / icon through the library's lookup
// entries; 0 for an unknown name, and 0 without a library to look in. A
// lookup entry that cannot be called raises the external-function error and
// gives 0.
int32_t stock_bitmap_id(const std::optional<std::string>& library, const std::string& name);
int32_t stock_icon_id(const std::optional<std::string>& library, const std::string& name);

// The resource id of a stock picture: the bitmap of that name when there is
// one (image_type becomes IMAGE_BITMAP), else the icon's id (image_type
// becomes IMAGE_ICON). -1 for a null or empty name, image_type unchanged.
int32_t stock_picture_id(const std::optional<std::string>& library, const pb::nstring& name, int16_t& image_type);
