#pragma once
// The runtime's colour values: plain 0x00BBGGRR colours, or codes above
// 0x00FFFFFF that stand for system colours.
#include <cstdint>

#include "platform/gdi/gdi.h"

namespace pb::ui {

inline constexpr int32_t color_window_text = 0x02000000;
inline constexpr int32_t color_button_face = 0x04000000;
inline constexpr int32_t color_window_background = 0x40000000;

// The screen colour of a runtime colour value.
gdi::ColorRef screen_color(int32_t runtime_color);

}  // namespace pb::ui
