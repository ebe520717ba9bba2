#pragma once
// Images that travel inside the program: Linux executables carry no icons.
#include <span>

// The program's own icon (PNG, 32 x 32).
std::span<const unsigned char> embedded_app_icon_png();
// The picture of the main window, "log.jpg".
std::span<const unsigned char> embedded_log_jpg();
