// The check box toggles on a press and release over it, then raises clicked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/pbui/window.h"
#include "platform/pbui/check_box.h"

namespace {

using pb::ui::check_box;

// One mouse message as the test feeds it to the window. The case names call code 513 a press and
// 514 a release.
struct mouse {
  uint32_t msg;
  int32_t x;  // window pixels
  int32_t y;
};

TEST(CheckBox, TogglesOnlyForAPressAndReleaseOverIt) {
  struct sequence {
    const char* what;
    std::vector<mouse> events;
    bool toggled;
  };
  // The box lies at pixels 10..59 x 10..29 of the window.
  const sequence cases[] = {
      {"press and release over it", {{513, 20, 20}, {514, 25, 20}}, true},
      {"release outside", {{513, 20, 20}, {514, 100, 100}}, false},
      {"press outside, release over it", {{513, 100, 100}, {514, 20, 20}}, false},
      {"release alone", {{514, 20, 20}}, false},
  };
  // Each case gets a fresh window and box, so no state or click count carries over from the case
  // before.
  for (const sequence& c : cases) {
    pb::ui::window w;
    w.Resize(500, 500);
    auto made = std::make_unique<check_box>();
    int clicks = 0;
    bool state_seen = false;
    check_box* box = made.get();
    made->define_event("clicked", [&](const pb::ui::message&) {
      ++clicks;
      state_seen = box->Checked();
      return 0;
    });
    w.place(std::move(made), 46, 40, 229, 80);  // 10, 10, 50 x 20 pixels
    ASSERT_EQ(box->pixel_x(), 10);
    ASSERT_EQ(box->pixel_width(), 50);
    // Only the press code 513 is routed with 1 as its second word; every other message gets 0.
    for (const mouse& m : c.events) w.route_mouse(m.msg, m.msg == 513 ? 1u : 0u, m.x, m.y);
    EXPECT_EQ(box->Checked(), c.toggled) << c.what;
    EXPECT_EQ(clicks, c.toggled ? 1 : 0) << c.what;
    // state_seen is read inside the handler, so it proves the box flips before clicked is raised,
    // not after.
    EXPECT_EQ(state_seen, c.toggled) << c.what << ": clicked sees the new state";
  }
}

// set_checked flips the state quietly. Key code 32 toggles it back and raises clicked once. Key
// code 13 changes neither the state nor the count.
TEST(CheckBox, SpaceKeyTogglesAndSettingTheStateRaisesNothing) {
  check_box box;
  int clicks = 0;
  box.define_event("clicked", [&](const pb::ui::message&) { return ++clicks, 0; });
  box.set_checked(true);
  EXPECT_EQ(clicks, 0);
  box.send({pb::ui::WM_KEYUP, 32, 0});
  EXPECT_FALSE(box.Checked());
  box.send({pb::ui::WM_KEYUP, 13, 0});
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
