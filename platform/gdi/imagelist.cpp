// Image lists: bitmaps cut into cells, a colour made transparent.
#include "platform/gdi/imagelist.h"

#include "platform/gdi/icon.h"
#include "platform/gdi/object_table.h"

#include <algorithm>

namespace gdi {

using namespace detail;

namespace {

QImage cut_cell(const Canvas& source, int32_t cell, const ImageListObject& list, ColorRef mask) {
  // Transparency applies only when the list was created with ILC_MASK and a mask colour other than
  // CLR_NONE is given; the mask's top byte is ignored in the comparison.
  const bool masked = (list.flags & ILC_MASK) && mask != CLR_NONE;
  QImage image(list.cx, list.cy, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int32_t y = 0; y < list.cy; ++y) {
    for (int32_t x = 0; x < list.cx; ++x) {
      // Cells lie side by side along the top of the bitmap: cell n starts at column n * cx, and
      // cell pixels past the bitmap's edge stay transparent.
      const int32_t sx = cell * list.cx + x;
      if (!source.contains(sx, y)) continue;
      const ColorRef c = source.pixel(sx, y);
      if (masked && c == (mask & 0x00FFFFFF)) continue;
      image.setPixel(x, y, to_qrgb(c));
    }
  }
  return image;
}

}  // namespace

Handle ImageList_Create(int32_t cx, int32_t cy, uint32_t flags, int32_t, int32_t) {
  if (cx <= 0 || cy <= 0) return 0;
  return table().add(ImageListObject{cx, cy, flags, {}});
}

int32_t ImageList_AddMasked(Handle himl, Handle hbitmap, ColorRef mask) {
  Lock lock(table().mutex());
  auto* list = table().get<ImageListObject>(himl);
  auto* bitmap = table().get<BitmapObject>(hbitmap);
  if (!list || !bitmap) return -1;
  const Canvas& source = *bitmap->canvas;
  // Integer division drops a partial last cell; e.g. a 40-pixel-wide bitmap in a 16-wide list
  // gives 2 cells, and one narrower than cx still gives 1.
  const int32_t cells = std::max(1, source.width() / list->cx);
  const auto first = static_cast<int32_t>(list->images.size());
  for (int32_t cell = 0; cell < cells; ++cell) list->images.push_back(cut_cell(source, cell, *list, mask));
  // The returned index is the list's size before adding, so indexes of earlier images are
  // unchanged.
  return first;
}

Handle ImageList_GetIcon(Handle himl, int32_t index, uint32_t) {
  Lock lock(table().mutex());
  auto* list = table().get<ImageListObject>(himl);
  if (!list || index < 0 || index >= static_cast<int32_t>(list->images.size())) return 0;
  // Each call adds a new icon object to the table, made from the cell's image.
  return CreateIconFromImage(list->images[static_cast<size_t>(index)]);
}

int32_t ImageList_Destroy(Handle himl) { return table().remove(himl, Kind::imagelist) ? 1 : 0; }

int32_t ImageList_GetImageCount(Handle himl) {
  Lock lock(table().mutex());
  auto* list = table().get<ImageListObject>(himl);
  return list ? static_cast<int32_t>(list->images.size()) : 0;
}

}  // namespace gdi
