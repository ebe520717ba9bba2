// Filling, framing, single pixels, the focus rectangle and block copies.
#include "platform/gdi/object_table.h"

#include <optional>

namespace gdi {

using namespace detail;

namespace {

// Normalizing first lets reversed rects fill too; plot still applies the clip region.
void fill(const Target& target, const Rect& area, ColorRef color) {
  const Rect r = on_canvas(normalized(area), *target.canvas);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    for (int32_t x = r.left; x < r.right; ++x) target.plot(x, y, color);
  }
}

void invert(const Target& target, int32_t x, int32_t y) {
  if (!target.visible(x, y)) return;
  // Inverting flips all 24 colour bits, so doing it twice on a pixel restores it.
  target.canvas->set_pixel(x, y, target.canvas->pixel(x, y) ^ 0x00FFFFFF);
}

}  // namespace

int32_t FillRect(Handle hdc, const Rect& rect, Handle hbrush) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  auto* brush = table().get<BrushObject>(hbrush);
  if (!target || !brush) return 0;
  fill(target, rect, brush->color);
  return 1;
}

int32_t FrameRect(Handle hdc, const Rect& rect, Handle hbrush) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  auto* brush = table().get<BrushObject>(hbrush);
  if (!target || !brush) return 0;
  // The rect is used as given, not normalized, so a reversed one draws nothing yet still reports
  // success.
  const Rect r = rect;
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  // Four one-pixel strips; the corners are painted twice in the same colour, which changes
  // nothing.
  fill(target, Rect{r.left, r.top, r.right, r.top + 1}, brush->color);
  fill(target, Rect{r.left, r.bottom - 1, r.right, r.bottom}, brush->color);
  fill(target, Rect{r.left, r.top, r.left + 1, r.bottom}, brush->color);
  fill(target, Rect{r.right - 1, r.top, r.right, r.bottom}, brush->color);
  return 1;
}

ColorRef SetPixel(Handle hdc, int32_t x, int32_t y, ColorRef color) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  // Off-canvas or clipped points return CLR_INVALID and change nothing.
  if (!target || !target.visible(x, y)) return CLR_INVALID;
  target.canvas->set_pixel(x, y, color);
  // The returned colour drops the top byte of the one passed in.
  return color & 0x00FFFFFF;
}

ColorRef GetPixel(Handle hdc, int32_t x, int32_t y) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  if (!target || !target.visible(x, y)) return CLR_INVALID;
  return target.canvas->pixel(x, y);
}

// The dots sit where x + y is even, so two adjacent focus rectangles line up.
int32_t DrawFocusRect(Handle hdc, const Rect& rect) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  if (!target) return 0;
  const Rect r = normalized(rect);
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  auto dot = [&](int32_t x, int32_t y) {
    if (((x + y) & 1) == 0) invert(target, x, y);
  };
  for (int32_t x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    // A one-row rect would otherwise invert its row twice and undo itself; the side loop below
    // skips the top and bottom rows so corners are not inverted twice either.
    if (r.bottom - 1 != r.top) dot(x, r.bottom - 1);
  }
  for (int32_t y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 != r.left) dot(r.right - 1, y);
  }
  return 1;
}

int32_t BitBlt(Handle hdest, int32_t x, int32_t y, int32_t width, int32_t height, Handle hsrc, int32_t xsrc,
               int32_t ysrc, uint32_t rop) {
  Lock lock(table().mutex());
  // Any raster operation other than a plain copy fails.
  if (rop != SRCCOPY) return 0;
  const Target dest = target_of(hdest);
  const Target src = target_of(hsrc);
  if (!dest || !src) return 0;
  // A copy within one canvas reads from a snapshot, so overlapping areas
  // take the original pixels.
  std::optional<Canvas> snapshot;
  if (dest.canvas == src.canvas) snapshot = *src.canvas;
  const Canvas& from = snapshot ? *snapshot : *src.canvas;
  for (int32_t j = 0; j < height; ++j) {
    for (int32_t i = 0; i < width; ++i) {
      // Source pixels off the source canvas are skipped, leaving the destination as it was; plot
      // clips the destination side.
      if (from.contains(xsrc + i, ysrc + j)) dest.plot(x + i, y + j, from.pixel(xsrc + i, ysrc + j));
    }
  }
  return 1;
}

}  // namespace gdi
