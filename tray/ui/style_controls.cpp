/*
 * Creates the style library's exit button and gradient side panel and returns them as plain
 * pb::ui::control objects.
 */
#include "tray/ui/style_controls.h"

#include "style/u_newstyle_button.h"
#include "style/uo_st_gradient.h"

std::unique_ptr<pb::ui::control> make_exit_button() { return std::make_unique<u_newstyle_button>(); }

std::unique_ptr<pb::ui::control> make_side_panel() { return std::make_unique<uo_st_gradient>(); }
