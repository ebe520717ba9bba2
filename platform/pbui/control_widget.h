#pragma once
// Shows a control on screen: a Qt widget that forwards paint, mouse, key,
// size, enable and focus events to the control and draws the control's
// finished canvas. Mouse input of the controls of one window goes through
// the window, which hands it to the control holding the capture or lying
// under the pointer.
#include <memory>
#include <vector>

#include <QWidget>

#include "platform/gdi/rect.h"

namespace pb::ui {

class control;
class window;

class control_widget : public QWidget {
 public:
  // router: the window whose mouse routing the widget uses; null sends the
  // input to the control itself.
  control_widget(control& shown, pb::ui::window* router, QWidget* parent = nullptr);
  ~control_widget() override;

  control& shown() const { return *shown_; }
  // False once the control has been destroyed; the widget then shows nothing.
  bool control_alive() const { return !alive_.expired(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void forward_mouse(uint32_t msg, QMouseEvent* event);
  void forward_key(uint32_t msg, QKeyEvent* event);
  void apply_region_mask();

  control* shown_;
  std::weak_ptr<const int> alive_;
  pb::ui::window* router_;
  std::weak_ptr<const int> router_alive_;
  std::vector<gdi::Rect> mask_spans_;
};

// A top-level widget for the window with one child widget per placed control.
std::unique_ptr<control_widget> show_window(window& shown);

}  // namespace pb::ui
