/*
 * Each function builds its colour set once, as a function-local static on the first call, and
 * returns the same reference after that, so callers may keep it.
 */
#include "style/xp_colour_sets.h"

const xp_colour_set& xp_pushed_set() {
  // The values follow the field order: the three body components, then left, right, top and
  // bottom, then the four fields with suffix 1.
  static const xp_colour_set set{221,        220,        213,        0x00CED7DA, 0x00DCE3E4, 0x00CFD8DC,
                                 0x00EEF1F2, 0x00D4DDE0, 0x00D9E0E1, 0x00D2DBDF, 0x00EBEEEF};
  return set;
}

const xp_colour_set& xp_hot_set() {
  static const xp_colour_set set{254,        254,        250,        0x00F0EFFF, 0x0081D5FD, 0x00E9F5FF,
                                 0x000097E5, 0x007BD8FC, 0x0072CFFB, 0x0093E2FD, 0x0030B3F8};
  return set;
}

const xp_colour_set& xp_default_set() {
  static const xp_colour_set set{255,        255,        252,        0x00ECBEA0, 0x00EFC5A1, 0x00F6D4BC,
                                 0x00E4AD89, 0x00E7B99B, 0x00F2C8A3, 0x00F3D1B9, 0x00EE8269};
  return set;
}

const xp_colour_set& xp_normal_set() {
  static const xp_colour_set set{254,        254,        250,        0x00F2F6F6, 0x00DDE4E7, 0x00FDFDFD,
                                 0x00D2DCDD, 0x00F0F3F3, 0x00E6EDEE, 0x00FCFCFC, 0x00DAE3E6};
  return set;
}
