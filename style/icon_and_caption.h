#pragma once
// The icon and caption drawing that both button looks share: placement of
// the icon (near the left edge, or centred without a caption) and of the
// caption rectangle, the one-pixel pushed offset, the choice between the
// hot, normal and greyed icon, and the button's font and black text colour
// around the look's own caption drawing, both put back afterwards.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gdi/rect.h"

struct icon_and_caption_input {
  uint32_t hdc = 0;
  uint32_t button_window = 0;
  std::string text;
  gdi::Rect client{};
  uint16_t icon_size = 0;
  bool enabled = true;
  bool hot = false;
  bool pushed = false;
  uint32_t normal_icon = 0;
  uint32_t move_icon = 0;
};

// Draws the caption of the look into the caption rectangle.
using caption_drawer = std::function<void(uint32_t hdc, const std::string& text, gdi::Rect& text_rect)>;

// Where the icon goes and where the caption is centred.
struct icon_and_caption_layout {
  int16_t x = 0;
  int16_t y = 0;
  gdi::Rect text_rect{};
};
icon_and_caption_layout layout_icon_and_caption(const icon_and_caption_input& in);

void draw_icon_and_caption(const icon_and_caption_input& in, const caption_drawer& draw_caption);
