#pragma once
// The two controls of the style library that the main window places: the
// exit button and the gradient side panel. One function each, so the window
// does not depend on how they are made.
#include <cstdint>

#include "platform/pb/ui/control.h"
#include "platform/pb/ui/window.h"

// A u_newstyle_button at the given place (layout units).
pb::ui::control& place_exit_button(pb::ui::window& on, int32_t x, int32_t y, int32_t width, int32_t height);

// A uo_st_gradient at the given place (layout units).
pb::ui::control& place_side_panel(pb::ui::window& on, int32_t x, int32_t y, int32_t width, int32_t height);
