// Device contexts, bitmaps, brushes and object selection.
#include "platform/gdi/object_table.h"

#include "platform/win32/ascii_case.h"

#include <utility>

namespace gdi {

using namespace detail;

namespace {

// Size of the canvas behind every "DISPLAY" DC.
constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;

std::shared_ptr<Canvas> screen_canvas() {
  // Function-local static: the screen canvas is made on the first call and the same one is shared
  // by every DISPLAY DC, each holding its own shared_ptr.
  static auto screen = std::make_shared<Canvas>(kScreenWidth, kScreenHeight, 0x00FFFFFF);
  return screen;
}

Handle make_bitmap(int32_t width, int32_t height) {
  // The canvas is filled with 0 (black); selected_in 0 marks a bitmap that no DC holds.
  return table().add(BitmapObject{std::make_shared<Canvas>(width, height), 0});
}

// A bitmap can be held by one DC at a time; selecting it again into the DC that already holds it
// succeeds. The previous bitmap is marked free and returned, for a fresh memory DC its own 1 × 1
// bitmap.
Handle select_bitmap(DcObject& dc, Handle hdc, Handle hbitmap, BitmapObject& bitmap) {
  if (dc.window_canvas) return 0;  // only memory DCs take bitmaps
  if (bitmap.selected_in != 0 && bitmap.selected_in != hdc) return 0;
  const Handle previous = dc.bitmap;
  if (auto* old = table().get<BitmapObject>(previous)) old->selected_in = 0;
  bitmap.selected_in = hdc;
  dc.bitmap = hbitmap;
  return previous;
}

}  // namespace

Handle CreateCanvasDC(std::shared_ptr<Canvas> canvas) {
  if (!canvas) return 0;
  DcObject dc;
  dc.window_canvas = std::move(canvas);
  dc.font = system_font();
  return table().add(std::move(dc));
}

Handle CreateDCA(std::string_view driver, std::string_view, std::string_view, int32_t) {
  // The driver name is compared in upper case, so "display" also works.
  if (win32::upper(driver) != "DISPLAY") return 0;
  return CreateCanvasDC(screen_canvas());
}

Handle CreateCompatibleDC(Handle hdc) {
  Lock lock(table().mutex());
  // hdc 0 (the screen) is accepted; any other value must be a live DC.
  if (hdc != 0 && !table().get<DcObject>(hdc)) return 0;
  // Every memory DC starts with a canvas of its own; own_bitmap remembers it so DeleteDC can
  // remove it.
  const Handle own = make_bitmap(1, 1);
  DcObject memory;
  memory.own_bitmap = own;
  memory.bitmap = own;
  memory.font = system_font();
  const Handle handle = table().add(std::move(memory));
  // Marking the own bitmap as selected makes DeleteObject refuse it while the DC holds it.
  table().get<BitmapObject>(own)->selected_in = handle;
  return handle;
}

int32_t DeleteDC(Handle hdc) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  if (!dc) {
    table().note_bad_destroy(Kind::dc);
    return 0;
  }
  // Freeing the selected bitmap lets a caller's bitmap be deleted after the DC; own is read before
  // the DC entry is removed.
  if (auto* bitmap = table().get<BitmapObject>(dc->bitmap)) bitmap->selected_in = 0;
  const Handle own = dc->own_bitmap;
  table().remove(hdc, Kind::dc);
  // The own bitmap goes with the DC even when a caller's bitmap was selected at the time.
  if (own) table().remove(own, Kind::bitmap);
  return 1;
}

// The window handle is not used; releasing is the same as deleting.
int32_t ReleaseDC(uint32_t, Handle hdc) { return DeleteDC(hdc); }

std::shared_ptr<Canvas> dc_canvas(Handle hdc) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  return dc ? canvas_of_dc(*dc) : nullptr;
}

std::shared_ptr<Canvas> bitmap_canvas(Handle hbitmap) {
  Lock lock(table().mutex());
  auto* bitmap = table().get<BitmapObject>(hbitmap);
  return bitmap ? bitmap->canvas : nullptr;
}

QImage dc_to_qimage(Handle hdc) {
  auto canvas = dc_canvas(hdc);
  return canvas ? canvas->to_qimage() : QImage();
}

Handle CreateCompatibleBitmap(Handle hdc, int32_t width, int32_t height) {
  Lock lock(table().mutex());
  if (width <= 0 || height <= 0) return 0;
  if (hdc != 0 && !table().get<DcObject>(hdc)) return 0;
  return make_bitmap(width, height);
}

Handle CreateSolidBrush(ColorRef color) { return table().add(BrushObject{color & 0x00FFFFFF}); }

Handle SelectObject(Handle hdc, Handle object) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  if (!dc) return 0;
  // Lookups run bitmap, brush, font, region; brush and font return the handle they replace.
  if (auto* bitmap = table().get<BitmapObject>(object)) return select_bitmap(*dc, hdc, object, *bitmap);
  if (table().get<BrushObject>(object)) return std::exchange(dc->brush, object);
  if (table().get<FontObject>(object)) return std::exchange(dc->font, object);
  // For a region the result is a complexity (ERROR_REGION .. COMPLEXREGION), not a handle.
  if (table().get<RegionObject>(object)) return static_cast<Handle>(SelectClipRgn(hdc, object));
  return 0;
}

int32_t DeleteObject(Handle object) {
  Lock lock(table().mutex());
  auto& t = table();
  if (auto* bitmap = t.get<BitmapObject>(object)) {
    // A bitmap still held by a DC is refused with 0, so the DC's canvas stays valid.
    if (bitmap->selected_in != 0) return 0;  // still selected into a DC
    return t.remove(object, Kind::bitmap) ? 1 : 0;
  }
  if (t.get<BrushObject>(object)) return t.remove(object, Kind::brush) ? 1 : 0;
  if (t.get<RegionObject>(object)) return t.remove(object, Kind::region) ? 1 : 0;
  // The stock font counts as deleted (1) without leaving the table.
  if (t.get<FontObject>(object)) return t.is_stock(object) || t.remove(object, Kind::font) ? 1 : 0;
  return 0;
}

int32_t SetBkMode(Handle hdc, int32_t mode) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  // Only TRANSPARENT (1) and OPAQUE (2) are taken; the previous mode is returned.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bk_mode, mode);
}

int32_t GetBkMode(Handle hdc) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  return dc ? dc->bk_mode : 0;
}

ColorRef SetBkColor(Handle hdc, ColorRef color) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  // The background colour is stored with its top byte cleared.
  return dc ? std::exchange(dc->bk_color, color & 0x00FFFFFF) : CLR_INVALID;
}

ColorRef SetTextColor(Handle hdc, ColorRef color) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  // The text colour is stored exactly as given, so GetTextColor returns the same value, top byte
  // included.
  return dc ? std::exchange(dc->text_color, color) : CLR_INVALID;
}

ColorRef GetTextColor(Handle hdc) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  return dc ? dc->text_color : CLR_INVALID;
}

Handle current_font(Handle hdc) {
  Lock lock(table().mutex());
  auto* dc = table().get<DcObject>(hdc);
  return dc ? dc->font : 0;
}

}  // namespace gdi
