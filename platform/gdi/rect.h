#pragma once
// Rectangles in device pixels: left and top inside, right and bottom outside.
#include <cstdint>

namespace gdi {

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

int32_t SetRect(Rect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom);
int32_t InflateRect(Rect& rect, int32_t dx, int32_t dy);
int32_t OffsetRect(Rect& rect, int32_t dx, int32_t dy);
// Non-zero when (x, y) lies in the rectangle (left/top edges in, right/bottom out).
int32_t PtInRect(const Rect& rect, int32_t x, int32_t y);
bool IsRectEmpty(const Rect& rect);
// The rectangle with left <= right and top <= bottom.
Rect normalized(const Rect& rect);

}  // namespace gdi
