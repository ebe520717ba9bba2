// A window with a style button and a gradient static text shown through
// the Qt widget bridge (offscreen): the widgets show exactly the canvases,
// and mouse input reaching the widgets drives the controls.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/pbui/control_widget.h"
#include "style/uo_st_gradient.h"
#include "tests/style/style_fixture.h"

namespace {

// Made before anything draws text (the text drawing would otherwise make a
// plain QGuiApplication), and kept to the end of the process like the
// program's own.
void make_application() {
  // The application is made once per process and never deleted, so later tests reuse it.
  if (QCoreApplication::instance() != nullptr) return;
  // argc and argv are static because QApplication keeps referring to them for as long as it lives.
  static int argc = 1;
  static char name[] = "screenshot_test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

class screenshot : public style_fixture {
 protected:
  // The application must exist before style_fixture::SetUp builds the window and controls that may
  // draw text.
  void SetUp() override {
    make_application();
    style_fixture::SetUp();
  }

  // Every pixel of the control's canvas equals the grabbed window's pixel.
  static ::testing::AssertionResult shows_canvas(const QImage& shot, const pb::ui::control& c) {
    // Canvas pixel (x,y) is compared with the shot at the control's pixel origin plus (x,y), and
    // the first mismatch reports its position and both colours.
    for (int32_t y = 0; y < c.pixel_height(); ++y) {
      for (int32_t x = 0; x < c.pixel_width(); ++x) {
        const QRgb on_screen = shot.pixel(c.pixel_x() + x, c.pixel_y() + y);
        const gdi::ColorRef drawn = c.canvas()->pixel(x, y);
        // The Qt pixel is repacked with gdi::RGB so that it compares in the canvas's colour type.
        const gdi::ColorRef seen = gdi::RGB(qRed(on_screen), qGreen(on_screen), qBlue(on_screen));
        if (seen != drawn) {
          return ::testing::AssertionFailure() << c.ClassName() << " pixel " << x << "," << y << " shows " << seen
                                               << " instead of " << drawn;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(screenshot, window_shows_the_button_and_the_gradient_text) {
  u_newstyle_button& button = place_button(75, 31);
  button.Text = "退出(&C)";
  auto panel_object = std::make_unique<uo_st_gradient>();
  panel_object->TextColor = 0x00FFFFFF;
  // The gradient text sits at pixel (120,40) with size 150x60, converted to layout units in the
  // same way as place_button.
  auto& panel = w->place(std::move(panel_object), pb::ui::pixels_to_units_x(120), pb::ui::pixels_to_units_y(40),
                         pb::ui::pixels_to_units_x(150), pb::ui::pixels_to_units_y(60));
  std::unique_ptr<pb::ui::control_widget> top = pb::ui::show_window(*w);
  const QImage shot = top->grab().toImage();
  // 300 is the window's initial pixel width set by the fixture.
  ASSERT_EQ(shot.width(), 300);
  EXPECT_TRUE(shows_canvas(shot, button));
  EXPECT_TRUE(shows_canvas(shot, panel));
  EXPECT_EQ(button.canvas()->pixel(2, 15), 0x00F9FEFFu);
  EXPECT_EQ(button.canvas()->pixel(0, 0), 0x00C08000u);
}

TEST_F(screenshot, mouse_on_the_widget_makes_the_button_hot) {
  u_newstyle_button& button = place_button(75, 31);
  int clicks = 0;
  button.define_event("clicked", [&clicks](const pb::ui::message&) {
    ++clicks;
    return 0;
  });
  std::unique_ptr<pb::ui::control_widget> top = pb::ui::show_window(*w);
  pb::ui::control_widget* widget = nullptr;
  // The button's widget is found by comparing the address of the control each child shows with the
  // button.
  for (auto* child : top->findChildren<pb::ui::control_widget*>()) {
    if (&child->shown() == &button) widget = child;
  }
  ASSERT_NE(widget, nullptr);
  const QPointF at(10, 10);
  // The move goes straight to the widget at local (10,10), inside the 75x31 button, with no mouse
  // button held.
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
  EXPECT_TRUE(button.service()->hot());
  const QImage hot_shot = top->grab().toImage();
  EXPECT_TRUE(shows_canvas(hot_shot, button));
  EXPECT_EQ(button.canvas()->pixel(2, 15), 0x00F7FDFEu);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // A press and a release at the same point give exactly one clicked event.
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
  EXPECT_EQ(clicks, 1);
}

TEST_F(screenshot, event_loop_runs_calls_posted_outside_a_message_and_outlives_closed_controls) {
  u_newstyle_button& button = place_button(75, 31);
  std::unique_ptr<pb::ui::control_widget> top = pb::ui::show_window(*w);
  int posted = 0;
  button.post_call([&posted] { ++posted; });
  // The posted call does not run inside post_call. It runs only when the Qt event loop processes
  // events.
  EXPECT_EQ(posted, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(posted, 1);
  w->close_controls();
  // Grabbing the top widget after its controls are closed still works and yields the full window
  // width.
  const QImage shot = top->grab().toImage();
  EXPECT_EQ(shot.width(), 300);
}

}  // namespace
