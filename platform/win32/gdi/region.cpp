// Rectangle and rounded-rectangle regions, clip regions and region frames.
#include "platform/win32/gdi/object_table.h"

#include <algorithm>
#include <cmath>

namespace gdi {

using namespace detail;

namespace {

// Pixels cut from one end of a row that lies k rows inside a corner ellipse
// with half-axes a (across) and b (down); 0 once the row is past the arc.
int32_t corner_inset(int32_t k, int32_t a, int32_t b) {
  if (k >= b) return 0;
  const double t = static_cast<double>(b - k) / b;
  const double half_width = a * std::sqrt(std::max(0.0, 1.0 - t * t));
  return a - static_cast<int32_t>(std::lround(half_width));
}

RegionData round_rect(Rect box, int32_t ellipse_width, int32_t ellipse_height) {
  // The right column and bottom row of the box are the outline and stay
  // outside. The arcs of the top corners start at the first row and those of
  // the bottom corners on the outline row, so a 3 x 3 ellipse cuts the two
  // top corner pixels and leaves the bottom ones.
  Rect inner{box.left, box.top, std::max(box.left, box.right - 1), std::max(box.top, box.bottom - 1)};
  RegionData data(inner);
  const int32_t a = std::min(ellipse_width, box.right - box.left) / 2;
  const int32_t b = std::min(ellipse_height, box.bottom - box.top) / 2;
  for (int32_t y = inner.top; y < inner.bottom; ++y) {
    const int32_t k = std::min(y - box.top, (box.bottom - 1) - y);
    const int32_t inset = corner_inset(k, a, b);
    for (int32_t i = 0; i < inset; ++i) {
      data.set(inner.left + i, y, false);
      data.set(inner.right - 1 - i, y, false);
    }
  }
  return data;
}

bool in_region(const RegionData& data, int32_t x, int32_t y) { return data.contains(x, y); }

}  // namespace

Handle CreateRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return table().add(RegionObject{RegionData(normalized(Rect{x1, y1, x2, y2}))});
}

Handle CreateRoundRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ellipse_width,
                          int32_t ellipse_height) {
  const Rect box = normalized(Rect{x1, y1, x2, y2});
  ellipse_width = std::abs(ellipse_width);
  ellipse_height = std::abs(ellipse_height);
  if (ellipse_width < 2 || ellipse_height < 2) return CreateRectRgn(box.left, box.top, box.right, box.bottom);
  return table().add(RegionObject{round_rect(box, ellipse_width, ellipse_height)});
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
  const Rect& b = r.bounds();
  for (int32_t y = b.top; y < b.bottom; ++y) {
    for (int32_t x = b.left; x < b.right; ++x) {
      if (!in_region(r, x, y)) continue;
      const bool interior = in_region(r, x - width, y) && in_region(r, x + width, y) &&
                            in_region(r, x, y - height) && in_region(r, x, y + height);
      if (!interior) target.plot(x, y, brush->color);
    }
  }
  return 1;
}

}  // namespace gdi
