#pragma once
// Raster GDI on our own 32-bit canvas. Colours are 0x00BBGGRR, so a pixel
// read back is exactly the value that was drawn. Handles are 32-bit numbers
// that are never reused; every kind of object has create/destroy counters.
#include "platform/gdi/rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace gdi {

using Handle = uint32_t;     // HDC, HBITMAP, HBRUSH, HRGN, HFONT, HICON, HIMAGELIST, HMODULE
using ColorRef = uint32_t;   // 0x00BBGGRR
constexpr ColorRef CLR_INVALID = 0xFFFFFFFFu;

constexpr ColorRef RGB(uint32_t r, uint32_t g, uint32_t b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// ---------------------------------------------------------------- canvas
// A 32-bit pixel surface. Windows (the Qt widget bridge) own one each and
// draw on it through a device context made by CreateCanvasDC.
class Canvas {
 public:
  Canvas(int32_t width, int32_t height, ColorRef fill = 0);
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool contains(int32_t x, int32_t y) const;
  ColorRef pixel(int32_t x, int32_t y) const;  // CLR_INVALID outside
  void set_pixel(int32_t x, int32_t y, ColorRef color);  // ignored outside
  void resize(int32_t width, int32_t height, ColorRef fill = 0);  // content lost
  QImage to_qimage() const;  // Format_RGB32
  static Canvas from_qimage(const QImage& image);

 private:
  int32_t width_;
  int32_t height_;
  std::vector<ColorRef> pixels_;
};

// A device context drawing onto the given canvas (a window's DC).
// Release it with ReleaseDC or DeleteDC.
Handle CreateCanvasDC(std::shared_ptr<Canvas> canvas);
// The canvas a DC draws on (its selected bitmap for a memory DC); null for an invalid DC.
std::shared_ptr<Canvas> dc_canvas(Handle hdc);
// The pixels of a bitmap; null for an invalid handle.
std::shared_ptr<Canvas> bitmap_canvas(Handle hbitmap);
// Snapshot of what a DC shows, for the Qt bridge and screenshot tests.
QImage dc_to_qimage(Handle hdc);

// ---------------------------------------------------------------- device contexts
// A new DC has the stock system font selected, so a font selected into it and
// the returned font selected back leave it as it was.
// "DISPLAY" gives a DC onto a 1024 x 768 screen canvas; other drivers give 0.
Handle CreateDCA(std::string_view driver, std::string_view device, std::string_view output, int32_t initdata);
Handle CreateCompatibleDC(Handle hdc);  // hdc 0 is the screen; a new DC holds a 1 x 1 bitmap
int32_t DeleteDC(Handle hdc);
int32_t ReleaseDC(uint32_t hwnd, Handle hdc);
// Selects a bitmap, brush, font or region (a region becomes the clip region).
// Returns the object that was selected before (for a region: its complexity, 0 on failure).
Handle SelectObject(Handle hdc, Handle object);
int32_t DeleteObject(Handle object);  // bitmaps, brushes, regions, fonts; a selected bitmap stays alive until deselected;
                                      // the stock font is never deleted (non-zero all the same)

// ---------------------------------------------------------------- bitmaps and brushes
// A 32-bit bitmap (content black). 0 for a non-positive size or invalid DC.
Handle CreateCompatibleBitmap(Handle hdc, int32_t width, int32_t height);
Handle CreateSolidBrush(ColorRef color);

// ---------------------------------------------------------------- regions
constexpr int32_t ERROR_REGION = 0;
constexpr int32_t NULLREGION = 1;
constexpr int32_t SIMPLEREGION = 2;
constexpr int32_t COMPLEXREGION = 3;

Handle CreateRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Rounded rectangle; the right column and bottom row of the box stay outside,
// and an ellipse narrower or lower than 2 gives CreateRectRgn of the whole box.
Handle CreateRoundRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ellipse_width,
                          int32_t ellipse_height);
bool region_contains(Handle hrgn, int32_t x, int32_t y);
Rect region_bounds(Handle hrgn);
// Copy of a region's pixels as a set of one-row spans: for the Qt widget mask.
std::vector<Rect> region_spans(Handle hrgn);
// Clip region of a DC; hrgn 0 removes it. The region is copied.
int32_t SelectClipRgn(Handle hdc, Handle hrgn);

// ---------------------------------------------------------------- drawing
int32_t FillRect(Handle hdc, const Rect& rect, Handle hbrush);   // edges are ordered first
int32_t FrameRect(Handle hdc, const Rect& rect, Handle hbrush);  // one-pixel border inside rect
int32_t FrameRgn(Handle hdc, Handle hrgn, Handle hbrush, int32_t width, int32_t height);
ColorRef SetPixel(Handle hdc, int32_t x, int32_t y, ColorRef color);  // CLR_INVALID outside or clipped
ColorRef GetPixel(Handle hdc, int32_t x, int32_t y);                  // CLR_INVALID outside
// Dotted border (every other pixel inverted); drawing it twice removes it.
int32_t DrawFocusRect(Handle hdc, const Rect& rect);

constexpr uint32_t SRCCOPY = 0x00CC0020;
// Only SRCCOPY is supported; other raster operations return 0 and draw nothing.
int32_t BitBlt(Handle hdest, int32_t x, int32_t y, int32_t width, int32_t height, Handle hsrc, int32_t xsrc,
               int32_t ysrc, uint32_t rop);

// GradientFill with rectangle meshes (modes 0 horizontal, 1 vertical).
struct TriVertex {
  int32_t x = 0;
  int32_t y = 0;
  uint16_t red = 0;    // 8-bit channel value times 256
  uint16_t green = 0;
  uint16_t blue = 0;
  uint16_t alpha = 0;
};
struct GradientRect {
  uint32_t upper_left = 0;   // vertex indexes
  uint32_t lower_right = 0;
};
constexpr uint32_t GRADIENT_FILL_RECT_H = 0;
constexpr uint32_t GRADIENT_FILL_RECT_V = 1;
// Returns 0 (nothing drawn) for any other mode or an index outside the vertices.
int32_t GradientFill(Handle hdc, const TriVertex* vertices, uint32_t vertex_count, const GradientRect* mesh,
                     uint32_t mesh_count, uint32_t mode);

// ---------------------------------------------------------------- text
constexpr int32_t TRANSPARENT = 1;
constexpr int32_t OPAQUE = 2;
int32_t SetBkMode(Handle hdc, int32_t mode);  // returns the previous mode, 0 for an invalid DC
int32_t GetBkMode(Handle hdc);
ColorRef SetBkColor(Handle hdc, ColorRef color);
ColorRef SetTextColor(Handle hdc, ColorRef color);  // returns the previous colour
ColorRef GetTextColor(Handle hdc);
Handle current_font(Handle hdc);

struct LogFont {
  int32_t height = 0;   // negative: character height in pixels
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  uint8_t charset = 0;
  std::string face;     // code page 936 bytes
};
Handle CreateFontIndirectA(const LogFont& font);
// The font a handle was made from; default LogFont for an invalid handle.
LogFont font_info(Handle hfont);
// The family that draws a face name ("宋体" and "黑体" go to an installed CJK font).
std::string qt_family_for_face(std::string_view face_cp936);

constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
// count -1: up to the first zero byte. "&x" underlines x, "&&" shows "&"
// unless DT_NOPREFIX. Text is drawn without anti-aliasing in the text colour,
// clipped to rect and the clip region. Returns the text height, 0 on failure.
int32_t DrawTextA(Handle hdc, std::string_view text, int32_t count, Rect& rect, uint32_t format);

// ---------------------------------------------------------------- system colours
constexpr int32_t COLOR_BTNFACE = 15;
constexpr int32_t COLOR_BTNSHADOW = 16;
constexpr int32_t COLOR_BTNHIGHLIGHT = 20;
// The classic default scheme; 0 for an index outside the table.
ColorRef GetSysColor(int32_t index);

// ---------------------------------------------------------------- handle counts
enum class Kind { dc, bitmap, brush, region, font, icon, imagelist };
struct Counts {
  int64_t created = 0;
  int64_t destroyed = 0;
  int64_t bad_destroys = 0;  // destroy calls on a handle that is not (or no longer) of this kind
  int64_t live() const { return created - destroyed; }
};
Counts counts(Kind kind);
void reset_counts();  // counters only; live objects stay valid
bool is_valid(Handle handle, Kind kind);

}  // namespace gdi
