#pragma once
// Window messages that the runtime maps to control events, and the record
// that carries one message to a control.
#include <cstdint>

namespace pb::ui {

using handle = uint32_t;

inline constexpr uint32_t WM_SIZE = 5;
inline constexpr uint32_t WM_ENABLE = 10;
inline constexpr uint32_t WM_PAINT = 15;
inline constexpr uint32_t WM_GETFONT = 49;
inline constexpr uint32_t WM_KEYDOWN = 256;
inline constexpr uint32_t WM_KEYUP = 257;
inline constexpr uint32_t WM_MOUSEMOVE = 512;
inline constexpr uint32_t WM_LBUTTONDOWN = 513;
inline constexpr uint32_t WM_LBUTTONUP = 514;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 515;

// Mouse key-state flag of the left button in wparam.
inline constexpr uint32_t MK_LBUTTON = 1;
// Virtual-key codes that WM_KEYDOWN and WM_KEYUP carry in wparam (letters
// and digits are their own upper-case ASCII codes).
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SPACE = 32;

struct message {
  uint32_t msg = 0;
  uint32_t wparam = 0;
  int32_t lparam = 0;
};

// Packs two 16-bit client coordinates (or sizes) the way lparam carries them.
inline int32_t make_lparam(int32_t low, int32_t high) {
  return static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | (static_cast<uint32_t>(low) & 0xFFFFu));
}
inline int16_t low_word(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }
inline int16_t high_word(int32_t value) { return static_cast<int16_t>((static_cast<uint32_t>(value) >> 16) & 0xFFFF); }

}  // namespace pb::ui
