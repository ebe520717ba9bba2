#pragma once
// Icons, images from .ico/.bmp files (read with Qt's image readers) and the
// icon drawing entries. An icon is a colour image with a transparency mask.
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <string_view>

class QImage;

namespace gdi {

constexpr uint32_t IMAGE_BITMAP = 0;
constexpr uint32_t IMAGE_ICON = 1;
constexpr uint32_t IMAGE_CURSOR = 2;
constexpr uint32_t LR_LOADFROMFILE = 16;
constexpr uint32_t LR_DEFAULTSIZE = 64;
constexpr int32_t SM_CXICON = 32;  // the system's default icon size

// LoadImageA with a file or resource name. With LR_LOADFROMFILE the name is a
// file path (code page 936); otherwise it names a resource of module hinst and
// nothing is found (resources by number: the overload below). Width/height 0
// take the image's own size, or the default icon size with LR_DEFAULTSIZE;
// other sizes stretch the image. 0 when nothing can be loaded.
Handle LoadImageA(Handle hinst, std::string_view name, uint32_t type, int32_t cx, int32_t cy, uint32_t flags);
// LoadImageA with an integer resource name, from a runtime library module (stock.h).
Handle LoadImageA(Handle hinst, int32_t resource_id, uint32_t type, int32_t cx, int32_t cy, uint32_t flags);
Handle LoadBitmapA(Handle hinst, int32_t resource_id);

int32_t DestroyIcon(Handle hicon);    // non-zero when an icon was destroyed
int32_t DestroyCursor(Handle hcursor);

// Icon at index of an .ico file; index 0xFFFFFFFF gives the number of icons.
// The running program's own file gives its application icon (index 0 only).
// A file that holds no icons gives 1, a missing file 0.
Handle ExtractIconA(Handle hinst, std::string_view file, uint32_t index);
// The icon compiled into the running program; until set, the stock "AppIcon!".
void set_application_icon(const QImage& image);

// Icons made from images (image lists, the Qt bridge): pixels with alpha 0 are transparent.
Handle CreateIconFromImage(const QImage& image);
// The icon's colour image with its mask as alpha (null image for an invalid handle).
QImage icon_image(Handle hicon);
int32_t icon_width(Handle hicon);
int32_t icon_height(Handle hicon);

constexpr uint32_t DI_MASK = 1;
constexpr uint32_t DI_IMAGE = 2;
constexpr uint32_t DI_NORMAL = 3;
constexpr uint32_t DI_DEFAULTSIZE = 8;
// Draws the icon at (x, y), stretched to cx by cy (0: its own size).
int32_t DrawIconEx(Handle hdc, int32_t x, int32_t y, Handle hicon, int32_t cx, int32_t cy, uint32_t step,
                   Handle flicker_brush, uint32_t flags);

constexpr uint32_t DST_ICON = 3;
constexpr uint32_t DST_BITMAP = 4;
constexpr uint32_t DSS_NORMAL = 0;
constexpr uint32_t DSS_DISABLED = 32;
// DrawStateA for icons. DSS_DISABLED draws the icon's shape embossed: every
// visible pixel in COLOR_BTNHIGHLIGHT one pixel right and down, then in
// COLOR_BTNSHADOW in place. Callbacks are not supported (0 is returned).
int32_t DrawStateA(Handle hdc, Handle hbrush, uintptr_t callback, uintptr_t data, uintptr_t wdata, int32_t x,
                   int32_t y, int32_t cx, int32_t cy, uint32_t flags);

}  // namespace gdi
