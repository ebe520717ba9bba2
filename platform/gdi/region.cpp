// Rectangle and rounded-rectangle regions, clip regions and region frames.
#include "platform/gdi/object_table.h"

#include <algorithm>
#include <cmath>

namespace gdi {

using namespace detail;

Handle CreateRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return table().add(RegionObject{RegionData(normalized(Rect{x1, y1, x2, y2}))});
}

Handle CreateRoundRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ellipse_width,
                          int32_t ellipse_height) {
  const Rect box = normalized(Rect{x1, y1, x2, y2});
  ellipse_width = std::abs(ellipse_width);
  ellipse_height = std::abs(ellipse_height);
  if (ellipse_width < 2 || ellipse_height < 2) return CreateRectRgn(box.left, box.top, box.right, box.bottom);
  // The right column and bottom row of the box are the outline and stay
  // outside. The top arcs start on the first row and the bottom arcs end on
  // the outline row, so a 3 x 3 ellipse cuts the two top corner pixels only.
  const Rect inner{box.left, box.top, std::max(box.left, box.right - 1), std::max(box.top, box.bottom - 1)};
  const int32_t a = static_cast<int32_t>(std::min<int64_t>(ellipse_width, int64_t{box.right} - box.left) / 2);
  const int32_t b = static_cast<int32_t>(std::min<int64_t>(ellipse_height, int64_t{box.bottom} - box.top) / 2);
  return table().add(RegionObject{RegionData(inner, a, b, box.bottom - 1)});
}

bool region_contains(Handle hrgn, int32_t x, int32_t y) {
  Lock lock(table().mutex());
  auto* region = table().get<RegionObject>(hrgn);
  return region && region->data.contains(x, y);
}

Rect region_bounds(Handle hrgn) {
  Lock lock(table().mutex());
  auto* region = table().get<RegionObject>(hrgn);
  return region ? region->data.bounds() : Rect{};
}

std::vector<Rect> region_spans(Handle hrgn) {
  Lock lock(table().mutex());
  std::vector<Rect> spans;
  auto* region = table().get<RegionObject>(hrgn);
  if (!region) return spans;
  const Rect& b = region->data.bounds();
  for (int32_t y = b.top; y < b.bottom; ++y) {
    for (int32_t x = b.left; x < b.right;) {
      if (!region->data.contains(x, y)) {
        ++x;
        continue;
      }
      const int32_t start = x;
      while (x < b.right && region->data.contains(x, y)) ++x;
      spans.push_back(Rect{start, y, x, y + 1});
    }
  }
  return spans;
}

int32_t SelectClipRgn(Handle hdc, Handle hrgn) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  if (!dc) return ERROR_REGION;
  if (hrgn == 0) {
    dc->clip.reset();
    return SIMPLEREGION;
  }
  auto* region = table().get<RegionObject>(hrgn);
  if (!region) return ERROR_REGION;
  dc->clip = region->data;
  return region->data.complexity();
}

// A pixel of the region belongs to the frame when the region does not reach
// width pixels beyond it to the left or right, or height pixels above or below.
int32_t FrameRgn(Handle hdc, Handle hrgn, Handle hbrush, int32_t width, int32_t height) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  auto* region = table().get<RegionObject>(hrgn);
  auto* brush = table().get<BrushObject>(hbrush);
  if (!target || !region || !brush || width < 1 || height < 1) return 0;
  const RegionData& r = region->data;
  const Rect b = on_canvas(r.bounds(), *target.canvas);
  for (int32_t y = b.top; y < b.bottom; ++y) {
    for (int32_t x = b.left; x < b.right; ++x) {
      if (!r.contains(x, y)) continue;
      const bool interior = r.contains(x - width, y) && r.contains(x + width, y) && r.contains(x, y - height) &&
                            r.contains(x, y + height);
      if (!interior) target.plot(x, y, brush->color);
    }
  }
  return 1;
}

}  // namespace gdi
