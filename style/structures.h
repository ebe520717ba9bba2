#pragma once
// Global structures of the style library: a point, and the description of
// one drawn button (caption, image, state, outline, colours, text height).
#include <cstdint>
#include <string>
#include <vector>

struct buttonpoints {
  int32_t px = 0;
  int32_t py = 0;
};

struct buttons {
  std::string as_text;
  int32_t al_image = 0;
  bool ab_selected = false;
  bool ab_mouseover = false;
  std::vector<buttonpoints> ast_point;
  int32_t al_backcolor1 = 0;
  int32_t al_backcolor2 = 0;
  bool ab_enabled = false;
  int32_t al_textheight = 0;
};
