/*
 * Sets up a memory DC with a freshly selected bitmap for gdi tests. The constructor creates and
 * selects, and the destructor undoes the steps in reverse order.
 */
#pragma once
// A memory DC holding a w x h bitmap filled with one colour, released at the end.
#include "platform/gdi/gdi.h"

struct MemoryDc {
  gdi::Handle dc = 0;
  gdi::Handle bitmap = 0;
  gdi::Handle old = 0;

  MemoryDc(int32_t width, int32_t height, gdi::ColorRef fill = 0x00FFFFFF) {
    dc = gdi::CreateCompatibleDC(0);
    bitmap = gdi::CreateCompatibleBitmap(dc, width, height);
    // The previously selected bitmap is kept so the destructor can put it back first, because a
    // bitmap that is still selected cannot be deleted.
    old = gdi::SelectObject(dc, bitmap);
    const gdi::Handle brush = gdi::CreateSolidBrush(fill);
    gdi::FillRect(dc, gdi::Rect{0, 0, width, height}, brush);
    gdi::DeleteObject(brush);
  }
  ~MemoryDc() {
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(bitmap);
    gdi::DeleteDC(dc);
  }
  // No copies, so the handles are released only once.
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  gdi::ColorRef at(int32_t x, int32_t y) const { return gdi::GetPixel(dc, x, y); }
  void fill(const gdi::Rect& rect, gdi::ColorRef color) const {
    const gdi::Handle brush = gdi::CreateSolidBrush(color);
    gdi::FillRect(dc, rect, brush);
    gdi::DeleteObject(brush);
  }
};
