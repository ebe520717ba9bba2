// GradientFill with rectangle meshes.
#include "platform/gdi/object_table.h"

#include <algorithm>
#include <utility>

namespace gdi {

using namespace detail;

namespace {

// Channel at distance pos of span from the start colour, in 16-bit channel
// units, reduced to 8 bits.
uint32_t blend(uint16_t from, uint16_t to, int64_t pos, int64_t span) {
  // Interpolation runs in 64 bits so the product cannot overflow; e.g. from 0 to 0xFF00 over span
  // 100 at pos 50 gives 0x7F80, which the shift turns into 127.
  const int64_t value = from + (static_cast<int64_t>(to) - from) * pos / span;
  return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 0xFFFF)) >> 8;
}

ColorRef color_at(const TriVertex& a, const TriVertex& b, int64_t pos, int64_t span) {
  return RGB(blend(a.red, b.red, pos, span), blend(a.green, b.green, pos, span), blend(a.blue, b.blue, pos, span));
}

void fill_rect_mesh(const Target& target, TriVertex a, TriVertex b, bool horizontal) {
  // The start colour belongs to the vertex on the left (or top) edge.
  if (horizontal ? a.x > b.x : a.y > b.y) std::swap(a, b);
  const Rect r = normalized(Rect{a.x, a.y, b.x, b.y});
  const int64_t span = horizontal ? r.right - r.left : r.bottom - r.top;
  // A zero-width or zero-height mesh draws nothing; span is checked on its own because it is the
  // divisor in blend.
  if (span <= 0 || r.right <= r.left || r.bottom <= r.top) return;
  const Rect visible = on_canvas(r, *target.canvas);
  for (int32_t y = visible.top; y < visible.bottom; ++y) {
    for (int32_t x = visible.left; x < visible.right; ++x) {
      // Position counts from the mesh edge, not the visible edge, so clipping does not shift the
      // colours; the last column or row gets span - 1, one step short of b's colour.
      const int64_t pos = horizontal ? x - r.left : y - r.top;
      target.plot(x, y, color_at(a, b, pos, span));
    }
  }
}

}  // namespace

int32_t GradientFill(Handle hdc, const TriVertex* vertices, uint32_t vertex_count, const GradientRect* mesh,
                     uint32_t mesh_count, uint32_t mode) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  if (!target || !vertices || !mesh) return 0;
  if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) return 0;
  // Every index is checked before any drawing, so one bad rectangle leaves the canvas untouched;
  // an empty mesh returns 1 with nothing drawn.
  for (uint32_t i = 0; i < mesh_count; ++i) {
    if (mesh[i].upper_left >= vertex_count || mesh[i].lower_right >= vertex_count) return 0;
  }
  for (uint32_t i = 0; i < mesh_count; ++i) {
    fill_rect_mesh(target, vertices[mesh[i].upper_left], vertices[mesh[i].lower_right],
                   mode == GRADIENT_FILL_RECT_H);
  }
  return 1;
}

}  // namespace gdi
