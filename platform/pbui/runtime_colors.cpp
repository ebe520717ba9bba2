/*
 * Maps the three system-colour codes to GetSysColor values and treats any other value as a plain
 * colour.
 */
#include "platform/pbui/runtime_colors.h"

namespace pb::ui {

gdi::ColorRef screen_color(int32_t runtime_color) {
  switch (runtime_color) {
    case color_window_text: return gdi::GetSysColor(8);
    case color_button_face: return gdi::GetSysColor(gdi::COLOR_BTNFACE);
    case color_window_background: return gdi::GetSysColor(5);
    // The mask keeps only the 0x00BBGGRR bits.
    default: return static_cast<gdi::ColorRef>(runtime_color) & 0x00FFFFFFu;
  }
}

}  // namespace pb::ui
