#pragma once
// The colour sets of the XP look: the body's start colour and the eight
// edge colours of the pushed, hot, default and normal states.
#include <cstdint>

struct xp_colour_set {
  int16_t body_red, body_green, body_blue;
  uint32_t left, right, top, bottom;
  uint32_t left1, right1, top1, bottom1;
};

const xp_colour_set& xp_pushed_set();
const xp_colour_set& xp_hot_set();
const xp_colour_set& xp_default_set();
const xp_colour_set& xp_normal_set();
