// Icon objects and the entries that draw them.
#include "platform/win32/gdi/icon.h"

#include "platform/win32/gdi/object_table.h"

namespace gdi {

using namespace detail;

namespace {

// In DrawStateA flags, the low four bits select the image type (DST_ICON or DST_BITMAP) and the
// higher bits carry the state, such as DSS_DISABLED.
constexpr uint32_t kDssStateMask = 0xFFF0;
constexpr uint32_t kDstTypeMask = 0x000F;

// An image already at the requested size is returned as it is. Otherwise it is scaled
// nearest-pixel, ignoring the aspect ratio.
QImage scaled_to(const QImage& image, int32_t cx, int32_t cy) {
  if (cx == image.width() && cy == image.height()) return image;
  return image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Alpha is dropped; the pixel is drawn opaque.
ColorRef to_colorref(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// Mixes each channel with rounding as (front * a + back * (255 - a) + 127) / 255. The ColorRef
// keeps red in the low byte, green next and blue third. Example: back 0, front 255, a 128 gives
// (32640 + 127) / 255 = 128.
ColorRef blend(ColorRef under, QRgb over) {
  const uint32_t a = static_cast<uint32_t>(qAlpha(over));
  auto mix = [a](uint32_t back, uint32_t front) { return (front * a + back * (255 - a) + 127) / 255; };
  return RGB(mix(under & 0xFF, static_cast<uint32_t>(qRed(over))),
             mix((under >> 8) & 0xFF, static_cast<uint32_t>(qGreen(over))),
             mix((under >> 16) & 0xFF, static_cast<uint32_t>(qBlue(over))));
}

// Without DI_IMAGE, only the mask is drawn: every pixel with alpha of at least 0x80 becomes black.
// With DI_IMAGE but not DI_MASK, every pixel is copied opaque. With both, opaque pixels are
// copied, partly transparent ones are blended over the canvas, and fully transparent ones are
// skipped.
void put_image(const Target& target, const QImage& image, int32_t x, int32_t y, uint32_t flags) {
  for (int j = 0; j < image.height(); ++j) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(j));
    for (int i = 0; i < image.width(); ++i) {
      const QRgb rgb = line[i];
      // Visibility is tested first, so the canvas pixel the blend reads is always on the canvas
      // and inside the clip.
      if (!target.visible(x + i, y + j)) continue;
      if (!(flags & DI_IMAGE)) {
        if (qAlpha(rgb) >= 0x80) target.plot(x + i, y + j, 0);
      } else if (!(flags & DI_MASK) || qAlpha(rgb) == 255) {
        target.plot(x + i, y + j, to_colorref(rgb));
      } else if (qAlpha(rgb) > 0) {
        target.plot(x + i, y + j, blend(target.canvas->pixel(x + i, y + j), rgb));
      }
    }
  }
}

// Pixels that a monochrome copy of the image would show as ink: visible and
// not white.
void emboss(const Target& target, const QImage& image, int32_t x, int32_t y) {
  // Two passes: the highlight colour one pixel right and down, then the shadow colour at the
  // image's own position on top, so the highlight shows only where it sticks out on the lower
  // right.
  for (int32_t pass = 0; pass < 2; ++pass) {
    const int32_t shift = pass == 0 ? 1 : 0;
    const ColorRef color = GetSysColor(pass == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    for (int j = 0; j < image.height(); ++j) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(j));
      for (int i = 0; i < image.width(); ++i) {
        const QRgb rgb = line[i];
        if (qAlpha(rgb) < 0x80 || (rgb & 0x00FFFFFF) == 0x00FFFFFF) continue;
        target.plot(x + i + shift, y + j + shift, color);
      }
    }
  }
}

// data is taken as an icon or bitmap handle according to type. Any other type, or a handle of the
// wrong kind, gives a null image, and then DrawStateA draws nothing and returns 0. A bitmap is
// converted to ARGB32 so its scanlines read as QRgb.
QImage state_image(Handle data, uint32_t type) {
  if (type == DST_ICON) {
    auto* icon = table().get<IconObject>(data);
    return icon ? icon->image : QImage();
  }
  if (type == DST_BITMAP) {
    auto* bitmap = table().get<BitmapObject>(data);
    return bitmap ? bitmap->canvas->to_qimage().convertToFormat(QImage::Format_ARGB32) : QImage();
  }
  return QImage();
}

}  // namespace

// A null image gives handle 0. The icon is stored as ARGB32 so drawing can read its scanlines as
// QRgb.
Handle CreateIconFromImage(const QImage& image) {
  if (image.isNull()) return 0;
  return table().add(IconObject{image.convertToFormat(QImage::Format_ARGB32), false});
}

// A handle of another kind is refused and counted as a bad destroy of an icon.
int32_t DestroyIcon(Handle hicon) { return table().remove(hicon, Kind::icon) ? 1 : 0; }

int32_t DestroyCursor(Handle hcursor) { return DestroyIcon(hcursor); }

// The image is copied out under the table's lock, so the caller's copy stays usable after the icon
// is destroyed.
QImage icon_image(Handle hicon) {
  Lock lock(table().mutex());
  auto* icon = table().get<IconObject>(hicon);
  return icon ? icon->image : QImage();
}

int32_t icon_width(Handle hicon) { return icon_image(hicon).width(); }

int32_t icon_height(Handle hicon) { return icon_image(hicon).height(); }

int32_t DrawIconEx(Handle hdc, int32_t x, int32_t y, Handle hicon, int32_t cx, int32_t cy, uint32_t,
                   Handle flicker_brush, uint32_t flags) {
  // The table's lock is held for the whole draw while the target and icon pointers point into
  // table objects.
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  auto* icon = table().get<IconObject>(hicon);
  // At least one of the DI_NORMAL bits must be set, or nothing is drawn and 0 comes back.
  if (!target || !icon || !(flags & DI_NORMAL)) return 0;
  const bool default_size = flags & DI_DEFAULTSIZE;
  if (cx == 0) cx = default_size ? SM_CXICON : icon->image.width();
  if (cy == 0) cy = default_size ? SM_CXICON : icon->image.height();
  // A negative size, given or taken from the icon, draws nothing.
  if (cx <= 0 || cy <= 0) return 0;
  // A valid brush first fills the whole cx by cy area with its colour, and the icon is drawn over
  // it. A handle that is not a brush skips the fill.
  if (auto* brush = table().get<BrushObject>(flicker_brush)) {
    for (int32_t j = 0; j < cy; ++j) {
      for (int32_t i = 0; i < cx; ++i) target.plot(x + i, y + j, brush->color);
    }
  }
  put_image(target, scaled_to(icon->image, cx, cy), x, y, flags);
  return 1;
}

int32_t DrawStateA(Handle hdc, Handle, uintptr_t callback, uintptr_t data, uintptr_t, int32_t x, int32_t y,
                   int32_t cx, int32_t cy, uint32_t flags) {
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  // A nonzero callback is refused, and nothing is drawn.
  if (!target || callback != 0) return 0;
  const QImage image = state_image(static_cast<Handle>(data), flags & kDstTypeMask);
  if (image.isNull()) return 0;
  // A size of zero or less takes the image's own size.
  if (cx <= 0) cx = image.width();
  if (cy <= 0) cy = image.height();
  const QImage shown = scaled_to(image, cx, cy);
  // Only DSS_DISABLED changes the drawing; any other state draws the image normally, with alpha
  // blending.
  if (flags & kDssStateMask & DSS_DISABLED) {
    emboss(target, shown, x, y);
  } else {
    put_image(target, shown, x, y, DI_NORMAL);
  }
  return 1;
}

}  // namespace gdi
