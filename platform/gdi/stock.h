#pragma once
// The runtime libraries "PBVM<n>0.DLL" as far as the style library uses them:
// loading and freeing them, and their stock pictures ("Custom038!", "sort!",
// "AppIcon!", ...) looked up by name and loaded by resource number. The
// pictures are this program's own artwork.
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace gdi {

// Libraries that can be loaded (names compared without regard to case).
// Default: "PBVM90.DLL", the library of the runtime that runs the program.
void set_available_libraries(std::vector<std::string> names);
Handle LoadLibraryA(std::string_view name);  // 0 when the library is absent
int32_t FreeLibrary(Handle hmodule);          // non-zero when a load was released
struct LibraryCounts {
  int64_t loads = 0;   // successful loads
  int64_t frees = 0;   // successful frees
  int64_t failed_loads = 0;
};
LibraryCounts library_counts(std::string_view name);
void reset_library_counts();

// Exports FN_ResGetBitmapID / FN_ResGetIconID of a runtime library, bound by
// name at the call: nullopt when the library cannot be bound (the runtime's
// error for the call). Otherwise the picture's resource number, or 0 for a
// name the library does not have. Names are compared without regard to case.
std::optional<int32_t> FN_ResGetBitmapID(std::string_view library, std::string_view picture);
std::optional<int32_t> FN_ResGetIconID(std::string_view library, std::string_view picture);

// Artwork of a stock picture by resource number (null image when unknown):
// bitmaps on the mask grey 0x00C6C3C6, icons with alpha.
QImage stock_bitmap_image(int32_t resource_id);
QImage stock_icon_image(int32_t resource_id);
constexpr ColorRef STOCK_MASK_GREY = 0x00C6C3C6;

}  // namespace gdi
