// Icon objects and the entries that draw them.
#include "platform/gdi/icon.h"

#include "platform/gdi/object_table.h"

#include <algorithm>

namespace gdi {

using namespace detail;

namespace {

// The low four bits of DrawStateA flags pick the image type (DST_ICON, DST_BITMAP); the bits above
// carry the state, such as DSS_DISABLED.
constexpr uint32_t kDssStateMask = 0xFFF0;
constexpr uint32_t kDstTypeMask = 0x000F;

// Nearest-neighbour sampling of an image stretched to cx by cy pixels at
// (x, y); only destination pixels on the canvas are visited.
template <class Visit>
void for_each_stretched(const Target& target, const QImage& image, int32_t x, int32_t y, int32_t cx, int32_t cy,
                        Visit visit) {
  // The first and last bounds clip the destination to the canvas; the 64-bit min keeps canvas size
  // minus x from overflowing when x is far negative.
  const int32_t first_i = std::max(0, -x);
  const int32_t first_j = std::max(0, -y);
  const int32_t last_i = static_cast<int32_t>(std::min<int64_t>(cx, int64_t{target.canvas->width()} - x));
  const int32_t last_j = static_cast<int32_t>(std::min<int64_t>(cy, int64_t{target.canvas->height()} - y));
  for (int32_t j = first_j; j < last_j; ++j) {
    // Source rows scale by image height over cy; e.g. a 16-pixel icon drawn 32 high reads row 7
    // for both j = 14 and j = 15.
    const int sy = static_cast<int>(int64_t{j} * image.height() / cy);
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
    for (int32_t i = first_i; i < last_i; ++i) {
      visit(x + i, y + j, line[static_cast<int64_t>(i) * image.width() / cx]);
    }
  }
}

// Per-channel alpha blend with rounding: front 255 over back 0 at alpha 128 gives (32640 + 127) /
// 255 = 128; under is read in ColorRef byte order, red lowest.
ColorRef blend(ColorRef under, QRgb over) {
  const uint32_t a = static_cast<uint32_t>(qAlpha(over));
  auto mix = [a](uint32_t back, uint32_t front) { return (front * a + back * (255 - a) + 127) / 255; };
  return RGB(mix(under & 0xFF, static_cast<uint32_t>(qRed(over))),
             mix((under >> 8) & 0xFF, static_cast<uint32_t>(qGreen(over))),
             mix((under >> 16) & 0xFF, static_cast<uint32_t>(qBlue(over))));
}

void put_image(const Target& target, const QImage& image, int32_t x, int32_t y, int32_t cx, int32_t cy,
               uint32_t flags) {
  for_each_stretched(target, image, x, y, cx, cy, [&](int32_t px, int32_t py, QRgb rgb) {
    if (!target.visible(px, py)) return;
    // Mask only (DI_MASK without DI_IMAGE): pixels at least half opaque are plotted black.
    if (!(flags & DI_IMAGE)) {
      if (qAlpha(rgb) >= 0x80) target.plot(px, py, 0);
    } else if (!(flags & DI_MASK) || qAlpha(rgb) == 255) {
      target.plot(px, py, to_colorref(rgb));
    } else if (qAlpha(rgb) > 0) {
      target.plot(px, py, blend(target.canvas->pixel(px, py), rgb));
    }
  });
}

// Pixels that a monochrome copy of the image would show as ink (visible and
// not white): first in the highlight colour one pixel right and down, then in
// the shadow colour in place.
void emboss(const Target& target, const QImage& image, int32_t x, int32_t y, int32_t cx, int32_t cy) {
  // The highlight pass runs first, so the shadow pass drawn in place covers it wherever they
  // overlap, leaving highlight only along the lower right.
  for (int32_t shift : {1, 0}) {
    const ColorRef color = GetSysColor(shift ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    for_each_stretched(target, image, x + shift, y + shift, cx, cy, [&](int32_t px, int32_t py, QRgb rgb) {
      // Mostly transparent or pure white pixels count as background and are left alone.
      if (qAlpha(rgb) < 0x80 || (rgb & 0x00FFFFFF) == 0x00FFFFFF) return;
      target.plot(px, py, color);
    });
  }
}

QImage state_image(Handle data, uint32_t type) {
  if (type == DST_ICON) {
    auto* icon = table().get<IconObject>(data);
    return icon ? icon->image : QImage();
  }
  if (type == DST_BITMAP) {
    auto* bitmap = table().get<BitmapObject>(data);
    // Converted to ARGB32 so for_each_stretched can read its scan lines as QRgb.
    return bitmap ? bitmap->canvas->to_qimage().convertToFormat(QImage::Format_ARGB32) : QImage();
  }
  return QImage();
}

}  // namespace

Handle CreateIconFromImage(const QImage& image) {
  if (image.isNull()) return 0;
  return table().add(IconObject{image.convertToFormat(QImage::Format_ARGB32), false});
}

int32_t DestroyIcon(Handle hicon) { return table().remove(hicon, Kind::icon) ? 1 : 0; }

int32_t DestroyCursor(Handle hcursor) { return DestroyIcon(hcursor); }

QImage icon_image(Handle hicon) {
  Lock lock(table().mutex());
  auto* icon = table().get<IconObject>(hicon);
  return icon ? icon->image : QImage();
}

int32_t icon_width(Handle hicon) { return icon_image(hicon).width(); }

int32_t icon_height(Handle hicon) { return icon_image(hicon).height(); }

int32_t DrawIconEx(Handle hdc, int32_t x, int32_t y, Handle hicon, int32_t cx, int32_t cy, uint32_t,
                   Handle flicker_brush, uint32_t flags) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  auto* icon = table().get<IconObject>(hicon);
  // flags need DI_MASK or DI_IMAGE (DI_NORMAL is both); with neither, nothing is drawn and 0 is
  // returned.
  if (!target || !icon || !(flags & DI_NORMAL)) return 0;
  const bool default_size = flags & DI_DEFAULTSIZE;
  // A zero size takes the icon's own size, or SM_CXICON with DI_DEFAULTSIZE; negative sizes fail
  // just below.
  if (cx == 0) cx = default_size ? SM_CXICON : icon->image.width();
  if (cy == 0) cy = default_size ? SM_CXICON : icon->image.height();
  if (cx <= 0 || cy <= 0) return 0;
  // A valid flicker brush first paints the whole stretched icon rectangle in its colour, so the
  // icon lands on that background.
  if (auto* brush = table().get<BrushObject>(flicker_brush)) {
    for_each_stretched(target, icon->image, x, y, cx, cy,
                       [&](int32_t px, int32_t py, QRgb) { target.plot(px, py, brush->color); });
  }
  put_image(target, icon->image, x, y, cx, cy, flags);
  return 1;
}

int32_t DrawStateA(Handle hdc, Handle, uintptr_t callback, uintptr_t data, uintptr_t, int32_t x, int32_t y,
                   int32_t cx, int32_t cy, uint32_t flags) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  // Only data-based drawing is handled; any callback makes the call fail.
  if (!target || callback != 0) return 0;
  const QImage image = state_image(static_cast<Handle>(data), flags & kDstTypeMask);
  if (image.isNull()) return 0;
  // Non-positive sizes fall back to the image's own, which is non-null here, so for_each_stretched
  // never divides by zero.
  if (cx <= 0) cx = image.width();
  if (cy <= 0) cy = image.height();
  if (flags & kDssStateMask & DSS_DISABLED) {
    emboss(target, image, x, y, cx, cy);
  } else {
    put_image(target, image, x, y, cx, cy, DI_NORMAL);
  }
  return 1;
}

}  // namespace gdi
