#pragma once
// A window with one style button on it, a fresh runtime, the host's image
// functions declared, and helpers to read pixels and move the mouse.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/stock.h"
#include "platform/pbui/global_functions.h"
#include "platform/pbui/layout_units.h"
#include "platform/pbui/runtime.h"
#include "platform/pbui/runtime_error.h"
#include "platform/pbui/standard_host_functions.h"
#include "platform/pbui/window.h"
#include "style/n_cst_buttonsrv_newstyle.h"
#include "style/u_newstyle_button.h"

class style_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pb::ui::current_runtime().reset();
    pb::ui::clear_runtime_errors();
    pb::ui::host_functions().clear();
    pb::ui::declare_standard_image_functions();
    gdi::set_available_libraries({"PBVM90.DLL"});
    w = std::make_unique<pb::ui::window>("w_test");
    w->set_initial_size(pb::ui::pixels_to_units_x(300), pb::ui::pixels_to_units_y(200));
  }
  void TearDown() override {
    w.reset();
    pb::ui::current_runtime().reset();
  }

  // A button of the given pixel size at pixel (20, 20) of the window.
  u_newstyle_button& place_button(int32_t width_px, int32_t height_px,
                                  std::unique_ptr<u_newstyle_button> b = std::make_unique<u_newstyle_button>()) {
    return w->place(std::move(b), pb::ui::pixels_to_units_x(20), pb::ui::pixels_to_units_y(20),
                    pb::ui::pixels_to_units_x(width_px), pb::ui::pixels_to_units_y(height_px));
  }

  // Mouse input at a point of the window (pixels).
  void mouse(uint32_t msg, int32_t x, int32_t y, uint32_t keys = 0) { w->route_mouse(msg, keys, x, y); }

  static gdi::ColorRef pixel(const pb::ui::control& c, int32_t x, int32_t y) { return c.canvas()->pixel(x, y); }

  std::unique_ptr<pb::ui::window> w;
};
