/*
 * Holds the process-wide table of GDI-style objects behind integer handles, with per-kind counts
 * of created, destroyed and wrongly destroyed objects. Each add takes the next value of a handle
 * counter. A region is a byte mask over its bounds, one byte per pixel. Drawing goes through a
 * Target built from a DC: it resolves to the window canvas or the selected bitmap's canvas, plus
 * the DC's clip, and plots only the pixels visible in both.
 */
#include "platform/win32/gdi/object_table.h"

namespace gdi::detail {

// The bounds are normalized before the size is taken, and every pixel starts inside. Example:
// (2,3)-(5,7) gives a 3 by 4 mask of 12 bytes, all 1.
RegionData::RegionData(const Rect& bounds) : bounds_(normalized(bounds)) {
  const int64_t w = bounds_.right - bounds_.left;
  const int64_t h = bounds_.bottom - bounds_.top;
  mask_.assign(static_cast<size_t>(w * h), 1);
}

bool RegionData::contains(int32_t x, int32_t y) const {
  // The mask is row-major. With bounds (2,3)-(5,7), the point (4,5) is at (5 - 3) * 3 + (4 - 2) =
  // 8.
  if (x < bounds_.left || x >= bounds_.right || y < bounds_.top || y >= bounds_.bottom) return false;
  const int64_t w = bounds_.right - bounds_.left;
  return mask_[static_cast<size_t>((y - bounds_.top) * w + (x - bounds_.left))] != 0;
}

void RegionData::set(int32_t x, int32_t y, bool inside) {
  // Points outside the bounds are ignored, so a region never grows past its bounds.
  if (x < bounds_.left || x >= bounds_.right || y < bounds_.top || y >= bounds_.bottom) return;
  const int64_t w = bounds_.right - bounds_.left;
  mask_[static_cast<size_t>((y - bounds_.top) * w + (x - bounds_.left))] = inside ? 1 : 0;
}

bool RegionData::empty() const {
  for (uint8_t m : mask_) {
    if (m) return false;
  }
  return true;
}

// NULLREGION when no pixel is inside, SIMPLEREGION when every pixel of the bounds is inside (a
// plain rectangle), and COMPLEXREGION otherwise.
int32_t RegionData::complexity() const {
  if (empty()) return NULLREGION;
  for (uint8_t m : mask_) {
    if (!m) return COMPLEXREGION;
  }
  return SIMPLEREGION;
}

Kind kind_of(const Object& object) {
  // Indexed by the Object variant's alternative, so this array must list the kinds in the
  // variant's order: dc at 0 through imagelist at 6.
  static constexpr Kind kinds[] = {Kind::dc,   Kind::bitmap, Kind::brush,    Kind::region,
                                   Kind::font, Kind::icon,   Kind::imagelist};
  return kinds[object.index()];
}

ObjectTable& ObjectTable::instance() {
  // A function-local static is built once, even when first reached from several threads.
  static ObjectTable table;
  return table;
}

Handle ObjectTable::add(Object object) {
  Lock lock(mutex_);
  const Handle handle = next_++;
  // The count is kept by kind, so counts(kind) can compare creations with destructions.
  counts_[static_cast<int>(kind_of(object))].created++;
  objects_.emplace(handle, std::move(object));
  return handle;
}

bool ObjectTable::remove(Handle handle, Kind kind) {
  Lock lock(mutex_);
  auto it = objects_.find(handle);
  // An unknown handle, or one of another kind, leaves the table unchanged and counts as a bad
  // destroy of the requested kind.
  if (it == objects_.end() || kind_of(it->second) != kind) {
    note_bad_destroy(kind);
    return false;
  }
  objects_.erase(it);
  counts_[static_cast<int>(kind)].destroyed++;
  return true;
}

void ObjectTable::note_bad_destroy(Kind kind) {
  Lock lock(mutex_);
  counts_[static_cast<int>(kind)].bad_destroys++;
}

// Takes no lock itself; gdi::counts holds the mutex around it. A kind never touched reads as all
// zeros.
Counts ObjectTable::counts(Kind kind) const {
  auto it = counts_.find(static_cast<int>(kind));
  return it == counts_.end() ? Counts{} : it->second;
}

// Only the counters are cleared; the objects stay in the table.
void ObjectTable::reset_counts() {
  Lock lock(mutex_);
  counts_.clear();
}

bool Target::visible(int32_t x, int32_t y) const {
  // Without a canvas nothing is visible. A DC without a clip shows the whole canvas.
  if (!canvas || !canvas->contains(x, y)) return false;
  return !clip || clip->contains(x, y);
}

void Target::plot(int32_t x, int32_t y, ColorRef color) const {
  if (visible(x, y)) canvas->set_pixel(x, y, color);
}

Canvas* canvas_of_dc(DcObject& dc) {
  // A window canvas takes precedence over the selected bitmap. A DC with neither has no canvas.
  if (dc.window_canvas) return dc.window_canvas.get();
  auto* bitmap = table().get<BitmapObject>(dc.bitmap);
  return bitmap ? bitmap->canvas.get() : nullptr;
}

Target target_of(Handle hdc) {
  // An unknown DC gives an empty Target, which callers test with !target. The pointers in a filled
  // Target point into the table's objects.
  Target target;
  auto* dc = table().get<DcObject>(hdc);
  if (!dc) return target;
  target.dc = dc;
  target.canvas = canvas_of_dc(*dc);
  target.clip = dc->clip ? &*dc->clip : nullptr;
  return target;
}

}  // namespace gdi::detail

namespace gdi {

Counts counts(Kind kind) {
  detail::Lock lock(detail::table().mutex());
  return detail::table().counts(kind);
}

// No lock is taken here, because ObjectTable::reset_counts locks for itself.
void reset_counts() { detail::table().reset_counts(); }

bool is_valid(Handle handle, Kind kind) {
  detail::Lock lock(detail::table().mutex());
  auto& t = detail::table();
  // Each kind is checked with its own typed lookup, so a live handle of another kind reads as
  // invalid.
  switch (kind) {
    case Kind::dc: return t.get<detail::DcObject>(handle) != nullptr;
    case Kind::bitmap: return t.get<detail::BitmapObject>(handle) != nullptr;
    case Kind::brush: return t.get<detail::BrushObject>(handle) != nullptr;
    case Kind::region: return t.get<detail::RegionObject>(handle) != nullptr;
    case Kind::font: return t.get<detail::FontObject>(handle) != nullptr;
    case Kind::icon: return t.get<detail::IconObject>(handle) != nullptr;
    case Kind::imagelist: return t.get<detail::ImageListObject>(handle) != nullptr;
  }
  return false;
}

}  // namespace gdi
