#pragma once
// The image functions every program that places the style library's
// controls declares as global external functions: loadimage (user32
// LoadImageA with a file name) and destroyicon (user32 DestroyIcon).
#include <cstdint>
#include <functional>
#include <string>

namespace pb::ui {

using loadimage_function = std::function<uint32_t(uint32_t, std::string, uint32_t, uint32_t, uint32_t, uint32_t)>;
using destroyicon_function = std::function<uint32_t(uint32_t)>;

// Declares both in host_functions(), bound to the raster GDI's entries.
void declare_standard_image_functions();

}  // namespace pb::ui
