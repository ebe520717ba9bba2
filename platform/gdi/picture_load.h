#pragma once
// Internal: pictures read from files or drawn from stock artwork, made into
// bitmap and icon objects at the size LoadImageA asks for.
#include "platform/gdi/gdi.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

namespace gdi::detail {

// A bitmap holding the image's pixels; 0 for a null image.
Handle bitmap_from_image(const QImage& image);
// A bitmap picture stretched to cx by cy, a size not above 0 keeping the image's own.
QImage at_bitmap_load_size(const QImage& image, int32_t cx, int32_t cy);
// The size an icon picture is loaded at: nothing for its own size (0 by 0
// without LR_DEFAULTSIZE), else cx by cy with the default icon size for a 0.
std::optional<QSize> icon_load_size(int32_t cx, int32_t cy, uint32_t flags);

}  // namespace gdi::detail
