// Our own artwork for the stock pictures.
#include "platform/gdi/stock_art.h"

#include "platform/gdi/object_table.h"
#include "platform/gdi/stock.h"

namespace gdi::detail {

namespace {

constexpr int32_t kCustom038 = 1038;
constexpr int32_t kSortBitmap = 1101;
constexpr int32_t kSortIcon = 2101;
constexpr int32_t kAppIcon = kAppIconId;

// Lookup table for names; a 0 id means the name has no picture of that kind.
constexpr StockPicture kPictures[] = {
    {"Custom038!", kCustom038, 0},
    {"sort!", kSortBitmap, kSortIcon},
    {"AppIcon!", 0, kAppIcon},
};

// Fills the half-open box from x1 to x2-1 and from y1 to y2-1.
void fill(QImage& image, int x1, int y1, int x2, int y2, QRgb color) {
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) image.setPixel(x, y, color);
  }
}

// A page with a blue frame and three lines of writing.
QImage custom038() {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(to_qrgb(STOCK_MASK_GREY));
  fill(image, 2, 1, 14, 15, qRgb(0, 0, 128));
  // White is inset by one pixel on every side of the blue box, which leaves a one-pixel frame.
  fill(image, 3, 2, 13, 14, qRgb(255, 255, 255));
  // Three black lines on rows 5, 8 and 11, covering columns 5 to 10.
  for (int y : {5, 8, 11}) fill(image, 5, y, 11, y + 1, qRgb(0, 0, 0));
  return image;
}

// A down arrow beside an up arrow.
void draw_sort(QImage& image, int scale, QRgb up, QRgb down) {
  // Head row r spans (4 - r/2) to (4 + r/2) at scale 1. Rows 0–1 are one pixel wide, rows 2–3
  // three and rows 4–5 five. The down head is the same shape drawn upward from row 13 around
  // column 11.
  for (int row = 0; row < 6; ++row) {
    const int y = (2 + row) * scale;
    fill(image, (4 - row / 2) * scale, y, (5 + row / 2) * scale, y + scale, up);
    const int y2 = (13 - row) * scale;
    fill(image, (11 - row / 2) * scale, y2, (12 + row / 2) * scale, y2 + scale, down);
  }
  // The shafts run below the up head (column 4, rows 8–13) and above the down head (column 11,
  // rows 2–7).
  fill(image, 4 * scale, 8 * scale, 5 * scale, 14 * scale, up);
  fill(image, 11 * scale, 2 * scale, 12 * scale, 8 * scale, down);
}

QImage sort_bitmap() {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(to_qrgb(STOCK_MASK_GREY));
  draw_sort(image, 1, qRgb(0, 128, 0), qRgb(128, 0, 0));
  return image;
}

// Scale 2 doubles every coordinate, so the same drawing fills 32 x 32 and the rest stays
// transparent.
QImage sort_icon() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  draw_sort(image, 2, qRgb(0, 128, 0), qRgb(128, 0, 0));
  return image;
}

// A blue tile with a white till drawer.
QImage app_icon() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  fill(image, 2, 2, 30, 30, qRgb(0, 84, 166));
  fill(image, 7, 8, 25, 18, qRgb(255, 255, 255));
  fill(image, 5, 20, 27, 26, qRgb(255, 255, 255));
  fill(image, 14, 22, 18, 24, qRgb(0, 84, 166));
  return image;
}

}  // namespace

const StockPicture* stock_pictures(size_t& count) {
  // The count is returned through the out parameter so that callers can loop over the table.
  count = std::size(kPictures);
  return kPictures;
}

QImage draw_stock_bitmap(int32_t id) {
  switch (id) {
    case kCustom038: return custom038();
    case kSortBitmap: return sort_bitmap();
    default: return QImage();
  }
}

QImage draw_stock_icon(int32_t id) {
  switch (id) {
    case kSortIcon: return sort_icon();
    case kAppIcon: return app_icon();
    default: return QImage();
  }
}

}  // namespace gdi::detail
