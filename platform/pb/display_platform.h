#pragma once
// Which Qt platform a program draws on when nobody chose one.
namespace pb {

// Where no display is (no DISPLAY or WAYLAND_DISPLAY, or empty ones) and no
// platform was chosen (QT_QPA_PLATFORM unset or empty), sets the offscreen
// platform, so that a Qt application can be made instead of ending at once.
// Call before the application object is made.
void choose_offscreen_without_display();

}  // namespace pb
