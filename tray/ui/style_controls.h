#pragma once
// The two controls of the style library that the main window places: the
// exit button and the gradient side panel. One function each, so the window
// does not depend on how they are made.
#include <memory>

#include "platform/pbui/control.h"

// A u_newstyle_button, not yet placed.
std::unique_ptr<pb::ui::control> make_exit_button();

// A uo_st_gradient, not yet placed.
std::unique_ptr<pb::ui::control> make_side_panel();
