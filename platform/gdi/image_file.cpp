// Icons and bitmaps read from files with Qt's image readers.
#include "platform/gdi/icon.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/picture_load.h"
#include "platform/gdi/stock.h"
#include "platform/gdi/stock_art.h"
#include "platform/pb/codec.h"

#include <QFileInfo>
#include <QImageReader>

#include <cstdlib>
#include <optional>
#include <vector>

namespace gdi {

using namespace detail;

namespace {

// Index value that makes ExtractIconA return a count instead of an icon.
constexpr uint32_t kIconCount = 0xFFFFFFFFu;

std::vector<QImage> read_icon_images(const QString& path) {
  std::vector<QImage> images;
  QImageReader reader(path, "ico");
  if (!reader.canRead()) return images;
  // Reads every image in the file in order until a read fails or there is no next image; each is
  // converted to ARGB32 like all icons.
  do {
    QImage image = reader.read();
    if (image.isNull()) break;
    images.push_back(image.convertToFormat(QImage::Format_ARGB32));
  } while (reader.jumpToNextImage());
  return images;
}

// The image whose size lies nearest to the wanted one (the first on a tie).
const QImage& nearest_image(const std::vector<QImage>& images, int32_t cx, int32_t cy) {
  size_t best = 0;
  int64_t best_distance = -1;
  for (size_t i = 0; i < images.size(); ++i) {
    // Distance is the sum of width and height differences; e.g. wanting 32x32 from 16x16 and 48x48
    // gives 32 for both, so the strict < keeps the first.
    const int64_t distance = std::abs(images[i].width() - cx) + std::abs(images[i].height() - cy);
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return images[best];
}

Handle icon_from_file(const QString& path, int32_t cx, int32_t cy, uint32_t flags) {
  const std::vector<QImage> images = read_icon_images(path);
  if (images.empty()) return 0;
  const std::optional<QSize> size = icon_load_size(cx, cy, flags);
  // No size asked for: the first image in the file is used at its own size.
  if (!size) return CreateIconFromImage(images.front());
  const QImage& chosen = nearest_image(images, size->width(), size->height());
  // Otherwise the nearest image is stretched to exactly the wanted size, aspect ratio ignored.
  return CreateIconFromImage(chosen.scaled(*size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

Handle bitmap_from_file(const QString& path, int32_t cx, int32_t cy) {
  QImageReader reader(path);
  // The format comes from the file content, not its extension; a failed read gives a null image
  // and so handle 0.
  reader.setDecideFormatFromContent(true);
  return bitmap_from_image(at_bitmap_load_size(reader.read(), cx, cy));
}

bool is_own_program(const QString& path) {
  const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  // Both paths go through canonicalFilePath, so symlinks and relative paths to the running
  // executable still match; an unresolvable /proc/self/exe never matches.
  return !own.isEmpty() && QFileInfo(path).canonicalFilePath() == own;
}

QImage& application_icon() {
  static QImage image;
  return image;
}

Handle own_program_icon(uint32_t index) {
  // The running program reports exactly one icon, index 0.
  if (index == kIconCount) return 1;
  if (index != 0) return 0;
  // Falls back to the stock application icon until set_application_icon gives one.
  if (!application_icon().isNull()) return CreateIconFromImage(application_icon());
  return CreateIconFromImage(stock_icon_image(kAppIconId));
}

}  // namespace

namespace detail {

Handle bitmap_from_image(const QImage& image) {
  if (image.isNull()) return 0;
  return table().add(BitmapObject{std::make_shared<Canvas>(Canvas::from_qimage(image)), 0});
}

QImage at_bitmap_load_size(const QImage& image, int32_t cx, int32_t cy) {
  // With neither size positive the image is kept; one positive size stretches only that axis, e.g.
  // cx 64, cy 0 on a 32x20 image gives 64x20.
  if (image.isNull() || (cx <= 0 && cy <= 0)) return image;
  return image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height(), Qt::IgnoreAspectRatio,
                      Qt::FastTransformation);
}

std::optional<QSize> icon_load_size(int32_t cx, int32_t cy, uint32_t flags) {
  // A zero side becomes 32 once LR_DEFAULTSIZE is set or the other side is given; e.g. (0, 48)
  // gives 32x48.
  if (cx == 0 && cy == 0 && !(flags & LR_DEFAULTSIZE)) return std::nullopt;
  return QSize(cx == 0 ? SM_CXICON : cx, cy == 0 ? SM_CXICON : cy);
}

}  // namespace detail

void set_application_icon(const QImage& image) { application_icon() = image; }

Handle LoadImageA(Handle, std::string_view name, uint32_t type, int32_t cx, int32_t cy, uint32_t flags) {
  if (!(flags & LR_LOADFROMFILE)) return 0;  // named resources: none in our modules
  // The name stops at the first NUL, as a C string would.
  const QString path = pb::to_qstring(name.substr(0, name.find('\0')));
  if (path.isEmpty()) return 0;
  switch (type) {
    case IMAGE_ICON:
    case IMAGE_CURSOR: return icon_from_file(path, cx, cy, flags);
    case IMAGE_BITMAP: return bitmap_from_file(path, cx, cy);
    default: return 0;
  }
}

Handle ExtractIconA(Handle, std::string_view file, uint32_t index) {
  const QString path = pb::to_qstring(file.substr(0, file.find('\0')));
  if (path.isEmpty() || !QFileInfo::exists(path)) return 0;
  if (is_own_program(path)) return own_program_icon(index);
  const std::vector<QImage> images = read_icon_images(path);
  if (images.empty()) return 1;
  if (index == kIconCount) return static_cast<Handle>(images.size());
  // An index past the last icon gives 0.
  if (index >= images.size()) return 0;
  return CreateIconFromImage(images[index]);
}

}  // namespace gdi
