/*
 * Keeps every GDI object in one process-wide table keyed by integer handles, with per-kind counts
 * of creations, destructions and bad destroys, and works out region membership and the drawing
 * target a DC resolves to. Handles come from a counter that only grows, so a removed handle is not
 * handed out again. A recursive mutex guards the table: add, add_stock, remove, note_bad_destroy
 * and reset_counts lock it themselves, while holds, counts, get and target_of expect the caller to
 * hold it, and remove may call note_bad_destroy while already locked. A Target's raw pointers
 * point into table objects and are good only while the lock is held.
 */
#include "platform/gdi/object_table.h"

#include <algorithm>
#include <cmath>

namespace gdi::detail {

RegionData::RegionData(const Rect& bounds) : bounds_(normalized(bounds)) {}

RegionData::RegionData(const Rect& bounds, int32_t a, int32_t b, int32_t arc_bottom)
    : bounds_(normalized(bounds)), a_(std::max(0, a)), b_(std::max(0, b)), arc_bottom_(arc_bottom) {}

// Pixels cut from each end of row y: rows less than b inside a corner lose
// what lies outside the ellipse with half-axes a and b.
int32_t RegionData::inset(int32_t y) const {
  if (a_ == 0 || b_ == 0) return 0;
  // k is the distance from the nearer arc end, top or arc_bottom; e.g. with a = b = 4, k = 0 cuts
  // 4 pixels, k = 2 cuts 4 - round(4 * sqrt(0.75)) = 1, and k >= 4 cuts none.
  const int64_t k = std::min<int64_t>(int64_t{y} - bounds_.top, int64_t{arc_bottom_} - y);
  if (k >= b_) return 0;
  const double t = static_cast<double>(b_ - k) / b_;
  const double half_width = a_ * std::sqrt(std::max(0.0, 1.0 - t * t));
  return a_ - static_cast<int32_t>(std::lround(half_width));
}

bool RegionData::contains(int32_t x, int32_t y) const {
  if (x < bounds_.left || x >= bounds_.right || y < bounds_.top || y >= bounds_.bottom) return false;
  const int32_t cut = inset(y);
  return x >= bounds_.left + cut && x < bounds_.right - cut;
}

bool RegionData::empty() const { return IsRectEmpty(bounds_); }

int32_t RegionData::complexity() const {
  if (empty()) return NULLREGION;
  // The end rows lie nearest the arcs, so a cut on either one is what marks the region complex.
  return inset(bounds_.top) > 0 || inset(bounds_.bottom - 1) > 0 ? COMPLEXREGION : SIMPLEREGION;
}

Kind kind_of(const Object& object) {
  // The order must match the alternatives of Object, since the variant's index picks the kind.
  static constexpr Kind kinds[] = {Kind::dc,   Kind::bitmap, Kind::brush,    Kind::region,
                                   Kind::font, Kind::icon,   Kind::imagelist};
  return kinds[object.index()];
}

ObjectTable& ObjectTable::instance() {
  static ObjectTable table;
  return table;
}

Handle ObjectTable::add(Object object) {
  Lock lock(mutex_);
  const Handle handle = next_++;
  // Stock objects, added through add_stock, skip this count.
  counts_[static_cast<int>(kind_of(object))].created++;
  objects_.emplace(handle, std::move(object));
  return handle;
}

Handle ObjectTable::add_stock(Object object) {
  Lock lock(mutex_);
  const Handle handle = next_++;
  objects_.emplace(handle, std::move(object));
  stock_.insert(handle);
  return handle;
}

bool ObjectTable::holds(Handle handle, Kind kind) const {
  auto it = objects_.find(handle);
  return it != objects_.end() && kind_of(it->second) == kind;
}

bool ObjectTable::remove(Handle handle, Kind kind) {
  Lock lock(mutex_);
  if (!holds(handle, kind)) {
    note_bad_destroy(kind);
    return false;
  }
  objects_.erase(handle);
  counts_[static_cast<int>(kind)].destroyed++;
  return true;
}

void ObjectTable::note_bad_destroy(Kind kind) {
  Lock lock(mutex_);
  counts_[static_cast<int>(kind)].bad_destroys++;
}

Counts ObjectTable::counts(Kind kind) const {
  // Kinds not yet counted read as all zeros.
  auto it = counts_.find(static_cast<int>(kind));
  return it == counts_.end() ? Counts{} : it->second;
}

void ObjectTable::reset_counts() {
  Lock lock(mutex_);
  counts_.clear();
}

Rect on_canvas(const Rect& rect, const Canvas& canvas) {
  return Rect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, canvas.width()),
              std::min(rect.bottom, canvas.height())};
}

bool Target::visible(int32_t x, int32_t y) const {
  if (!canvas || !canvas->contains(x, y)) return false;
  return !clip || clip->contains(x, y);
}

void Target::plot(int32_t x, int32_t y, ColorRef color) const {
  if (visible(x, y)) canvas->set_pixel(x, y, color);
}

std::shared_ptr<Canvas> canvas_of_dc(const DcObject& dc) {
  if (dc.window_canvas) return dc.window_canvas;
  auto* bitmap = table().get<BitmapObject>(dc.bitmap);
  return bitmap ? bitmap->canvas : nullptr;
}

Target target_of(Handle hdc) {
  Target target;
  auto* dc = table().get<DcObject>(hdc);
  if (!dc) return target;
  target.dc = dc;
  target.canvas = canvas_of_dc(*dc).get();  // owned by the DC or its bitmap
  target.clip = dc->clip ? &*dc->clip : nullptr;
  return target;
}

}  // namespace gdi::detail

namespace gdi {

Counts counts(Kind kind) {
  detail::Lock lock(detail::table().mutex());
  return detail::table().counts(kind);
}

void reset_counts() { detail::table().reset_counts(); }

bool is_valid(Handle handle, Kind kind) {
  detail::Lock lock(detail::table().mutex());
  return detail::table().holds(handle, kind);
}

}  // namespace gdi
