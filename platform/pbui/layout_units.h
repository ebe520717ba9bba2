#pragma once
// The runtime's layout units. Positions and sizes of windows and controls are
// held in these units and converted to pixels for the screen: one pixel is
// 32/7 units across and 4 units down (a 96-dpi screen).
#include <cstdint>

namespace pb::ui {

int32_t units_to_pixels_x(int32_t units);
int32_t units_to_pixels_y(int32_t units);
int32_t pixels_to_units_x(int32_t pixels);
int32_t pixels_to_units_y(int32_t pixels);

}  // namespace pb::ui
