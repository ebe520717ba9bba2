/*
 * Edits and tests Rect values in place; each editing call returns 1 and checks nothing, so it
 * accepts inverted rectangles and does not guard against int32 overflow.
 */
#include "platform/gdi/rect.h"

#include <algorithm>

namespace gdi {

int32_t SetRect(Rect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect = Rect{left, top, right, bottom};
  return 1;
}

// A negative dx or dy shrinks the rectangle instead: {0,0,10,10} with dx -2 becomes {2,2,8,8}.
int32_t InflateRect(Rect& rect, int32_t dx, int32_t dy) {
  rect.left -= dx;
  rect.top -= dy;
  rect.right += dx;
  rect.bottom += dy;
  return 1;
}

int32_t OffsetRect(Rect& rect, int32_t dx, int32_t dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
  return 1;
}

int32_t PtInRect(const Rect& rect, int32_t x, int32_t y) {
  // Half-open test: for {0,0,10,10}, (9,9) gives 1 and (10,5) gives 0.
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom ? 1 : 0;
}

// An inverted rectangle also counts as empty; normalized() makes it upright first.
bool IsRectEmpty(const Rect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

Rect normalized(const Rect& rect) {
  return Rect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
              std::max(rect.top, rect.bottom)};
}

}  // namespace gdi
