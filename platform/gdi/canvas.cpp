/*
 * Keeps a row-major vector of width × height colours, each stored with its top byte cleared, so
 * pixel (x, y) lives at index y × width + x. Every read and write goes through contains, so
 * coordinates outside the surface read CLR_INVALID and writes there are dropped. Conversion to and
 * from QImage always goes through Format_RGB32 and the to_qrgb / to_colorref helpers, one scanline
 * at a time.
 */
#include "platform/gdi/object_table.h"

#include <QImage>

#include <algorithm>

namespace gdi {

using detail::to_colorref;
using detail::to_qrgb;

// The fields start at 0 and resize sets the real size, so a negative width or height gives an
// empty canvas instead of a huge buffer.
Canvas::Canvas(int32_t width, int32_t height, ColorRef fill) : width_(0), height_(0) { resize(width, height, fill); }

bool Canvas::contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

ColorRef Canvas::pixel(int32_t x, int32_t y) const {
  if (!contains(x, y)) return CLR_INVALID;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Canvas::set_pixel(int32_t x, int32_t y, ColorRef color) {
  if (!contains(x, y)) return;
  // Clearing the top byte keeps every stored value in 0x00BBGGRR form, matching what resize
  // stores.
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color & 0x00FFFFFF;
}

void Canvas::resize(int32_t width, int32_t height, ColorRef fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // The product is taken in size_t, e.g. 1024 × 768 gives 786432 entries, all set to the masked
  // fill.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill & 0x00FFFFFF);
}

QImage Canvas::to_qimage() const {
  QImage image(width_, height_, QImage::Format_RGB32);
  for (int32_t y = 0; y < height_; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int32_t x = 0; x < width_; ++x) line[x] = to_qrgb(pixel(x, y));
  }
  return image;
}

Canvas Canvas::from_qimage(const QImage& source) {
  // Converting first makes each scanline a run of 32-bit words whatever the source format was.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  Canvas canvas(image.width(), image.height());
  for (int32_t y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int32_t x = 0; x < image.width(); ++x) canvas.set_pixel(x, y, to_colorref(line[x]));
  }
  return canvas;
}

}  // namespace gdi
