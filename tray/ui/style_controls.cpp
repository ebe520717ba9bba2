#include "tray/ui/style_controls.h"

#include <memory>

#include "style/u_newstyle_button.h"

#if __has_include("style/uo_st_gradient.h")
#include "style/uo_st_gradient.h"
#define XOV_HAS_GRADIENT_TEXT 1
#else
#include "platform/pb/ui/static_text.h"
#endif

pb::ui::control& place_exit_button(pb::ui::window& on, int32_t x, int32_t y, int32_t width, int32_t height) {
  return on.place(std::make_unique<u_newstyle_button>(), x, y, width, height);
}

#ifdef XOV_HAS_GRADIENT_TEXT
pb::ui::control& place_side_panel(pb::ui::window& on, int32_t x, int32_t y, int32_t width, int32_t height) {
  return on.place(std::make_unique<uo_st_gradient>(), x, y, width, height);
}
#else
// Until the gradient text is there: a static text in its end colour.
pb::ui::control& place_side_panel(pb::ui::window& on, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto panel = std::make_unique<pb::ui::static_text>();
  panel->BackColor = 0xFFF3ED;
  return on.place(std::move(panel), x, y, width, height);
}
#endif
