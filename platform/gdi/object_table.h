#pragma once
// Internal: the handle table behind every GDI object of this library.
#include "platform/gdi/gdi.h"

#include <QImage>

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace gdi::detail {

// The pixels of a rectangle, optionally with rounded corners. Membership is
// computed, not stored, so regions of any size cost the same.
class RegionData {
 public:
  RegionData() = default;
  explicit RegionData(const Rect& bounds);  // every pixel of bounds
  // A rounded rectangle inside bounds whose corner arcs have half-axes a and b;
  // the bottom arcs end on the row arc_bottom (which may lie below bounds).
  RegionData(const Rect& bounds, int32_t a, int32_t b, int32_t arc_bottom);
  const Rect& bounds() const { return bounds_; }
  bool contains(int32_t x, int32_t y) const;
  bool empty() const;
  int32_t complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION

 private:
  int32_t inset(int32_t y) const;

  Rect bounds_{};
  int32_t a_ = 0;
  int32_t b_ = 0;
  int32_t arc_bottom_ = 0;
};

struct DcObject {
  std::shared_ptr<Canvas> window_canvas;  // set for window DCs
  Handle bitmap = 0;                      // memory DCs: the selected bitmap
  Handle own_bitmap = 0;                  // memory DCs: the 1 x 1 bitmap they start with
  Handle brush = 0;
  Handle font = 0;
  ColorRef text_color = 0;
  ColorRef bk_color = 0x00FFFFFF;
  int32_t bk_mode = OPAQUE;
  std::optional<RegionData> clip;
};
struct BitmapObject {
  std::shared_ptr<Canvas> canvas;
  Handle selected_in = 0;
};
struct BrushObject {
  ColorRef color = 0;
};
struct RegionObject {
  RegionData data;
};
struct FontObject {
  LogFont font;
};
struct IconObject {
  QImage image;  // ARGB32, alpha 0 = transparent
  bool cursor = false;
};
struct ImageListObject {
  int32_t cx = 0;
  int32_t cy = 0;
  uint32_t flags = 0;
  std::vector<QImage> images;
};

using Object = std::variant<DcObject, BitmapObject, BrushObject, RegionObject, FontObject, IconObject, ImageListObject>;

Kind kind_of(const Object& object);

// All access happens under the table's lock through these helpers.
class ObjectTable {
 public:
  static ObjectTable& instance();
  Handle add(Object object);
  // A stock object: shared by everyone, never destroyed and not counted.
  Handle add_stock(Object object);
  bool is_stock(Handle handle) const { return stock_.contains(handle); }
  template <class T>
  T* get(Handle handle) {
    auto it = objects_.find(handle);
    if (it == objects_.end()) return nullptr;
    return std::get_if<T>(&it->second);
  }
  // Whether the handle names a live object of the given kind.
  bool holds(Handle handle, Kind kind) const;
  // Removes the object if it is of the given kind; counts a bad destroy otherwise.
  bool remove(Handle handle, Kind kind);
  void note_bad_destroy(Kind kind);
  Counts counts(Kind kind) const;
  void reset_counts();
  std::recursive_mutex& mutex() { return mutex_; }

 private:
  std::recursive_mutex mutex_;
  std::unordered_map<Handle, Object> objects_;
  std::unordered_map<int, Counts> counts_;
  std::unordered_set<Handle> stock_;
  Handle next_ = 0x10000;
};

using Lock = std::lock_guard<std::recursive_mutex>;
inline ObjectTable& table() { return ObjectTable::instance(); }

// The part of a rectangle (edges in order) that lies on the canvas; empty
// when none does.
Rect on_canvas(const Rect& rect, const Canvas& canvas);

// A colour as Qt's opaque QRgb, and a QRgb as a colour (its alpha dropped).
inline QRgb to_qrgb(ColorRef c) {
  return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}
inline ColorRef to_colorref(QRgb rgb) {
  return RGB(static_cast<uint32_t>(qRed(rgb)), static_cast<uint32_t>(qGreen(rgb)), static_cast<uint32_t>(qBlue(rgb)));
}

// Where drawing through a DC lands: its canvas and clip region.
struct Target {
  Canvas* canvas = nullptr;
  const RegionData* clip = nullptr;
  DcObject* dc = nullptr;
  explicit operator bool() const { return canvas != nullptr; }
  bool visible(int32_t x, int32_t y) const;
  void plot(int32_t x, int32_t y, ColorRef color) const;  // drops pixels outside or clipped
};
// Call with the table locked.
Target target_of(Handle hdc);
// The stock font every new device context starts with (SYSTEM_FONT), so
// that selecting a font and then the returned one back restores the entry font.
Handle system_font();
// The canvas a DC draws on: its window's, or its selected bitmap's; null
// when it has none. Call with the table locked.
std::shared_ptr<Canvas> canvas_of_dc(const DcObject& dc);

}  // namespace gdi::detail
