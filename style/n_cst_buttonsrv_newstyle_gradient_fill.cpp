// The stripe fill of the gradient look, of_gradientfill.
#include <cmath>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "style/n_cst_buttonsrv_newstyle_gradient.h"
#include "style/solid_fill.h"

namespace {

struct channels {
  int16_t red = 0;
  int16_t green = 0;
  int16_t blue = 0;
};

// |from - to| / steps truncated, negative when the ramp goes down. A ramp
// without steps (a rectangle less than two pixels high or wide) stands still.
int16_t increment(int16_t from, int16_t to, int32_t steps) {
  if (steps == 0) return 0;
  const auto size = static_cast<int16_t>(std::trunc(std::abs(from - to) / static_cast<double>(steps)));
  return to < from ? static_cast<int16_t>(-size) : size;
}

int32_t clamp_channel(int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// The colour of step i: one increment per step away from the start.
gdi::ColorRef step_color(const channels& start, const channels& delta, int32_t i) {
  const auto channel = [i](int16_t s, int16_t d) { return static_cast<uint32_t>(clamp_channel(s + i * d)); };
  return gdi::RGB(channel(start.red, delta.red), channel(start.green, delta.green), channel(start.blue, delta.blue));
}

}  // namespace

void n_cst_buttonsrv_newstyle_gradient::of_gradientfill(int32_t hdc, us_rect rect, int32_t al_colorfrom,
                                                         int32_t al_colorto, int16_t ai_style) {
  const auto dc = static_cast<uint32_t>(hdc);
  const int32_t left = rect.left;
  const int32_t top = rect.top;
  const int32_t right = rect.right;
  const int32_t bottom = rect.bottom;
  if (ai_style < style_hgradient || ai_style > style_vedgegradient) {
    fill_solid(dc, static_cast<gdi::ColorRef>(colorfrom), {{left, top, right, bottom}});
    return;
  }
  const bool edge_start = ai_style == style_vheadergradient || ai_style == style_vedgegradient;
  channels start;
  channels target;
  of_colortorgb(edge_start ? al_colorto : al_colorfrom, start.red, start.green, start.blue);
  of_colortorgb(edge_start ? al_colorfrom : al_colorto, target.red, target.green, target.blue);
  int32_t steps = 0;
  if (ai_style == style_hgradient) steps = right - left;
  if (ai_style == style_vgradient) steps = bottom - top;
  if (edge_start) steps = static_cast<int32_t>((bottom - top) * 0.5);
  const channels delta{increment(start.red, target.red, steps), increment(start.green, target.green, steps),
                       increment(start.blue, target.blue, steps)};
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  switch (ai_style) {
    case style_hgradient:
      for (int32_t i = 1; i <= steps + 1; ++i) {
        fill_solid(dc, step_color(start, delta, i), {{left + i - 1, top, left + i, bottom}});
      }
      break;
    case style_vgradient:
      for (int32_t i = 1; i <= steps + 1; ++i) {
        fill_solid(dc, step_color(start, delta, i), {{left, top + i - 1, right, top + i}});
      }
      break;
    case style_vheadergradient:
      for (int32_t i = 1; i <= steps; ++i) {
        fill_solid(dc, step_color(start, delta, i), {{left, top + i - 1, right, top + i}});
      }
      fill_solid(dc, step_color(start, delta, steps), {{left, top + steps, right, bottom}});
      break;
    default:
      // Each band is handed over bottom-up; the fill orders its edges, so
      // band i covers rows top + i - 1 to bottom - i and the ramp mirrors.
      for (int32_t i = 1; i <= steps; ++i) {
        const gdi::Rect row{left, top + i - 1, right, top + i};
        const gdi::Rect band{left, bottom - (i - 1), right, row.bottom - 1};
        fill_solid(dc, step_color(start, delta, i), {row, band});
      }
      break;
  }
}
