#include "platform/pbui/layout_units.h"

namespace pb::ui {
namespace {

// value * num / den rounded to the nearest whole number, halves away from 0.
int32_t scale_rounded(int32_t value, int32_t num, int32_t den) {
  const int64_t product = static_cast<int64_t>(value) * num;
  const int64_t half = den / 2;
  const int64_t rounded = product >= 0 ? (product + half) / den : (product - half) / den;
  return static_cast<int32_t>(rounded);
}

}  // namespace

int32_t units_to_pixels_x(int32_t units) { return scale_rounded(units, 7, 32); }
int32_t units_to_pixels_y(int32_t units) { return scale_rounded(units, 1, 4); }
int32_t pixels_to_units_x(int32_t pixels) { return scale_rounded(pixels, 32, 7); }
int32_t pixels_to_units_y(int32_t pixels) { return scale_rounded(pixels, 4, 1); }

}  // namespace pb::ui
