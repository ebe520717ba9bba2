// The runtime's object model: layout units, mapped events and their
// results, posted calls, focus, redraw, capture routing, the class registry
// and the host's global functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pbui/class_registry.h"
#include "platform/pbui/command_button.h"
#include "platform/pbui/global_functions.h"
#include "platform/pbui/layout_units.h"
#include "platform/pbui/runtime.h"
#include "platform/pbui/window.h"
#include "platform/pbui/window_entries.h"

namespace {

using namespace pb::ui;

// SetUp resets the shared runtime and its error list so that registered classes, pending calls and
// errors do not carry over between tests; the window is 200 by 100 pixels, given in layout units.
class object_model : public ::testing::Test {
 protected:
  void SetUp() override {
    current_runtime().reset();
    clear_runtime_errors();
    w = std::make_unique<window>("w_test");
    w->set_initial_size(pixels_to_units_x(200), pixels_to_units_y(100));
  }
  // The window is released before the runtime is reset.
  void TearDown() override {
    w.reset();
    current_runtime().reset();
  }
  // Places a 40 by 20 pixel button at a pixel position, converting each value to layout units.
  command_button& place_button(int32_t x_px, int32_t y_px) {
    return w->place(std::make_unique<command_button>(), pixels_to_units_x(x_px), pixels_to_units_y(y_px),
                    pixels_to_units_x(40), pixels_to_units_y(20));
  }
  std::unique_ptr<window> w;
  std::vector<std::string> log;
};

TEST(layout_units, convert_both_ways) {
  struct unit_case {
    int32_t units_x, pixels_x, units_y, pixels_y;
  };
  // For example, 407 horizontal units give 89 pixels, and 124 vertical units give 31 pixels.
  const unit_case cases[] = {{407, 89, 124, 31}, {969, 212, 212, 53}, {334, 73, 112, 28}, {0, 0, 0, 0}};
  for (const unit_case& c : cases) {
    EXPECT_EQ(units_to_pixels_x(c.units_x), c.pixels_x);
    EXPECT_EQ(units_to_pixels_y(c.units_y), c.pixels_y);
  }
  // Every pixel value from -50 to 2000 must come back unchanged after conversion to units and
  // back.
  for (int32_t px = -50; px <= 2000; ++px) {
    ASSERT_EQ(units_to_pixels_x(pixels_to_units_x(px)), px);
    ASSERT_EQ(units_to_pixels_y(pixels_to_units_y(px)), px);
  }
}

TEST_F(object_model, mapped_event_result_decides_whether_default_handling_runs) {
  command_button& b = place_button(10, 10);
  int clicks = 0;
  b.define_event("clicked", [&clicks](const message&) { return ++clicks, 0; });
  b.define_event("ue_down", [](const message&) { return 1; });
  // A mapped event that returns 1 counts as handled, so the button's own press is skipped and the
  // release does not fire clicked.
  b.map_message(WM_LBUTTONDOWN, "ue_down");
  EXPECT_EQ(b.send({WM_LBUTTONDOWN, MK_LBUTTON, make_lparam(5, 5)}), 1);
  b.send({WM_LBUTTONUP, 0, make_lparam(5, 5)});
  EXPECT_EQ(clicks, 0) << "the press was handled, so the button never pressed";
  // Redefining the event replaces the handler; returning 0 lets the default press run, so the
  // release fires clicked once.
  b.define_event("ue_down", [](const message&) { return 0; });
  b.send({WM_LBUTTONDOWN, MK_LBUTTON, make_lparam(5, 5)});
  EXPECT_TRUE(b.platform_pressed());
  b.send({WM_LBUTTONUP, 0, make_lparam(5, 5)});
  EXPECT_EQ(clicks, 1);
}

TEST_F(object_model, posted_calls_run_after_the_outermost_message) {
  command_button& b = place_button(10, 10);
  // The call posted inside a nested send waits until the outermost message returns, so "outer
  // done" is logged before "posted".
  b.define_event("ue_outer", [&](const message&) {
    b.post_call([&] { log.push_back("posted"); });
    b.send({WM_SIZE, 0, 0});
    log.push_back("outer done");
    return 0;
  });
  b.map_message(WM_ENABLE, "ue_outer");
  b.send({WM_ENABLE, 1, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"outer done", "posted"}));
  // An unknown event name makes PostEvent return false and TriggerEvent return -1.
  EXPECT_FALSE(b.PostEvent("no_such_event"));
  EXPECT_EQ(b.TriggerEvent("no_such_event"), -1);
}

TEST_F(object_model, posted_calls_of_destroyed_objects_are_dropped) {
  // The button is never placed; because it is destroyed before the queue is run, its posted call
  // is dropped.
  auto lonely = std::make_unique<command_button>();
  lonely->post_call([&] { log.push_back("ran"); });
  lonely.reset();
  current_runtime().process_pending();
  EXPECT_TRUE(log.empty());
}

TEST_F(object_model, event_without_result_reports_the_message_return_value) {
  // With no message return value set, an event without a result reports 0; setting 5 makes it
  // report 5.
  EXPECT_EQ(current_runtime().default_event_result(), 0);
  current_runtime().set_message_return_value(5);
  EXPECT_EQ(current_runtime().default_event_result(), 5);
  current_runtime().set_message_return_value(std::nullopt);
  EXPECT_EQ(current_runtime().default_event_result(), 0);
}

TEST_F(object_model, focus_moves_with_losefocus_then_getfocus) {
  command_button& a = place_button(10, 10);
  command_button& b = place_button(60, 10);
  a.define_event("losefocus", [&](const message&) { return log.push_back("a lost"), 0; });
  b.define_event("getfocus", [&](const message&) { return log.push_back("b got"), 0; });
  // Focusing b while it already has focus fires nothing more, so the log holds only one losefocus
  // and one getfocus.
  a.SetFocus();
  b.SetFocus();
  b.SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"a lost", "b got"}));
  EXPECT_EQ(GetFocus(), b.Handle());
  // A disabled control refuses focus with -1, while an enabled one accepts it with 1.
  b.set_enabled(false);
  EXPECT_EQ(a.SetFocus(), 1);
  EXPECT_EQ(b.SetFocus(), -1);
}

TEST_F(object_model, set_redraw_holds_painting_until_switched_on) {
  command_button& b = place_button(10, 10);
  int paints = 0;
  b.define_event("ue_paint", [&](const message&) {
    ++paints;
    paint_struct ps;
    BeginPaint(b.Handle(), ps);
    EndPaint(b.Handle(), ps);
    return 0;
  });
  b.map_message(WM_PAINT, "ue_paint");
  // While redraw is off, the invalidated area stays pending through process_pending; turning
  // redraw back on in a posted call lets that same processing paint once and clear needs_paint.
  b.SetRedraw(false);
  InvalidateRect(b.Handle(), nullptr, false);
  current_runtime().process_pending();
  EXPECT_EQ(paints, 0);
  b.post_call([&b] { b.SetRedraw(true); });
  current_runtime().process_pending();
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(b.needs_paint());
}

TEST_F(object_model, capture_holder_receives_the_mouse_anywhere) {
  command_button& a = place_button(10, 10);
  command_button& b = place_button(100, 10);
  std::vector<int32_t> seen_by_a;
  a.define_event("ue_move", [&](const message& m) { return seen_by_a.push_back(low_word(m.lparam)), 0; });
  a.map_message(WM_MOUSEMOVE, "ue_move");
  // Window point (105, 15) lies on b, so a gets no mouse move until it holds capture.
  w->route_mouse(WM_MOUSEMOVE, 0, 105, 15);
  EXPECT_TRUE(seen_by_a.empty());
  SetCapture(a.Handle());
  w->route_mouse(WM_MOUSEMOVE, 0, 105, 15);
  ASSERT_EQ(seen_by_a.size(), 1u);
  // Button a starts at x 10, so window x 105 becomes 105 - 10 = 95 in a's client coordinates.
  EXPECT_EQ(seen_by_a[0], 95) << "client coordinates of the capturing control";
  ReleaseCapture();
  EXPECT_EQ(&w->hit_test(105, 15), &b);
  // After release, hit testing routes by position again; a point on no button gives the window
  // itself.
  EXPECT_EQ(&w->hit_test(5, 5), w.get());
}

class sample_object : public power_object {
 public:
  sample_object() : power_object("n_sample") {}
};

TEST_F(object_model, classes_are_created_by_name_without_regard_to_case) {
  // Registered in lower case but created as "N_Sample"; an unknown name, and a known name asked
  // for as the wrong type, each raise a runtime error.
  register_class("n_sample", [] { return std::make_unique<sample_object>(); });
  EXPECT_NE(create_object_as<sample_object>("N_Sample"), nullptr);
  EXPECT_TRUE(raised_runtime_errors().empty());
  EXPECT_EQ(create_object("n_sample_flat"), nullptr);
  EXPECT_EQ(create_object_as<command_button>("n_sample"), nullptr);
  ASSERT_EQ(raised_runtime_errors().size(), 2u);
  EXPECT_EQ(raised_runtime_errors()[0].number, error_cannot_create_object);
}

TEST_F(object_model, host_functions_are_bound_by_name_at_the_call) {
  global_functions table;
  // Lookup ignores case: the handler adds one, so 41 gives 42; an unknown name, or a call asking
  // for another return type, gives nullopt and raises an error.
  table.declare("DestroyIcon", std::function<uint32_t(uint32_t)>([](uint32_t h) { return h + 1; }));
  EXPECT_EQ(table.call<uint32_t>("destroyicon", uint32_t{41}), 42u);
  EXPECT_EQ(table.call<uint32_t>("loadimage", uint32_t{1}), std::nullopt);
  EXPECT_EQ(table.call<int32_t>("destroyicon", uint32_t{1}), std::nullopt) << "another signature";
  EXPECT_EQ(raised_runtime_errors().size(), 2u);
}

TEST_F(object_model, style_word_and_runtime_version) {
  command_button& b = place_button(10, 10);
  // The button type sits in the style word's BS_TYPEMASK bits; set_default switches them to
  // BS_DEFPUSHBUTTON.
  EXPECT_EQ(GetWindowLongA(b.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  b.set_default(true);
  EXPECT_EQ(GetWindowLongA(b.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  const uint32_t before = b.style();
  // SetWindowLongA returns the previous style, and the new value replaces the whole style word.
  EXPECT_EQ(SetWindowLongA(b.Handle(), GWL_STYLE, 7), before);
  EXPECT_EQ(b.style(), 7u);
  // The runtime reports major version 9 until set_major_version changes it.
  EXPECT_EQ(current_runtime().major_version(), 9);
  current_runtime().set_major_version(11);
  EXPECT_EQ(current_runtime().major_version(), 11);
}

}  // namespace
