#pragma once
// Rectangles filled in one colour through a brush made for the call and
// deleted after it, as the button looks paint their bands and stripes.
#include <initializer_list>

#include "platform/gdi/gdi.h"

inline void fill_solid(gdi::Handle dc, gdi::ColorRef colour, std::initializer_list<gdi::Rect> rects) {
  const gdi::Handle brush = gdi::CreateSolidBrush(colour);
  for (const gdi::Rect& r : rects) gdi::FillRect(dc, r, brush);
  gdi::DeleteObject(brush);
}
