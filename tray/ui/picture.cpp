/*
 * Draws the picture control pixel by pixel: the image stretched over the canvas, inside a
 * one-pixel grey frame when Border is set.
 */
#include "tray/ui/picture.h"

#include "platform/gdi/gdi.h"

namespace {

constexpr gdi::ColorRef border_color = gdi::RGB(128, 128, 128);

gdi::ColorRef color_of(QRgb rgb) { return gdi::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

}  // namespace

picture::picture() : control("picture") {}

void picture::set_image(const QImage& image) {
  image_ = image;
  invalidate(true);
}

void picture::default_paint() {
  gdi::Canvas& surface = *canvas();
  // Example: a 100 x 50 canvas with Border gets a 98 x 48 image drawn from (1, 1). A canvas 2
  // pixels wide leaves width 0, so only the frame is drawn.
  const int32_t inset = Border ? 1 : 0;
  const int32_t width = surface.width() - 2 * inset;
  const int32_t height = surface.height() - 2 * inset;
  if (!image_.isNull() && width > 0 && height > 0) {
    // Converting to RGB32 lets each scan line be read as QRgb values; color_of keeps red, green
    // and blue and drops alpha.
    const QImage scaled =
        image_.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    for (int32_t y = 0; y < height; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
      for (int32_t x = 0; x < width; ++x) surface.set_pixel(x + inset, y + inset, color_of(line[x]));
    }
  }
  // The frame is drawn last, over the canvas's outer edge, so it is never covered by the image.
  if (!Border) return;
  for (int32_t x = 0; x < surface.width(); ++x) {
    surface.set_pixel(x, 0, border_color);
    surface.set_pixel(x, surface.height() - 1, border_color);
  }
  for (int32_t y = 0; y < surface.height(); ++y) {
    surface.set_pixel(0, y, border_color);
    surface.set_pixel(surface.width() - 1, y, border_color);
  }
}
