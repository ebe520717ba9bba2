/*
 * Connects Qt widgets to runtime controls. Each widget holds a raw pointer to its control and the
 * control's alive token, and checks the token before use, so a widget that outlives its control
 * does nothing. A paint lets the control repaint its canvas when invalid, then draws the canvas
 * and applies the control's window region as a mask. Mouse events become WM_ messages that are
 * routed through the window in window coordinates. Key events go to the focused control.
 * show_window hooks the runtime's wake call to the Qt event loop and builds the widget tree.
 */
#include "platform/pbui/control_widget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "platform/pbui/runtime.h"
#include "platform/pbui/layout_units.h"
#include "platform/pbui/window.h"

namespace pb::ui {
namespace {

int virtual_key(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Space) return VK_SPACE;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return VK_RETURN;
  // Qt's codes for A–Z and 0–9 equal the ASCII upper-case letters and digits, which are also the
  // virtual-key codes. All other keys give 0 and are dropped.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  return 0;
}

// Only the left button is reported in the key state.
uint32_t mouse_keys(const QMouseEvent& event) { return (event.buttons() & Qt::LeftButton) ? MK_LBUTTON : 0; }

}  // namespace

control_widget::control_widget(control& shown, pb::ui::window* router, QWidget* parent)
    : QWidget(parent),
      shown_(&shown),
      alive_(shown.alive_token()),
      router_(router),
      router_alive_(router == nullptr ? std::weak_ptr<const int>() : router->alive_token()) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The drawn canvas covers every pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(shown.pixel_x(), shown.pixel_y(), shown.pixel_width(), shown.pixel_height());
  setEnabled(shown.Enabled());
  if (shown.Pointer == "HyperLink!") setCursor(Qt::PointingHandCursor);
  // The callback captures this, so an invalidation of the control schedules a Qt repaint of this
  // widget.
  shown.set_screen_update([this] { update(); });
}

control_widget::~control_widget() {
  // The callback is removed while the control lives, since it would otherwise call update on a
  // deleted widget.
  if (control_alive()) shown_->set_screen_update(nullptr);
}

void control_widget::paintEvent(QPaintEvent*) {
  if (!control_alive()) return;
  // The control paints first, so the canvas drawn next is current.
  shown_->paint_if_needed();
  QPainter painter(this);
  painter.drawImage(0, 0, shown_->canvas()->to_qimage());
  apply_region_mask();
}

void control_widget::apply_region_mask() {
  const gdi::Handle region = shown_->window_region();
  std::vector<gdi::Rect> spans = region == 0 ? std::vector<gdi::Rect>{} : gdi::region_spans(region);
  // Unchanged spans leave the widget's mask as it is.
  if (spans == mask_spans_) return;
  mask_spans_ = spans;
  QRegion mask;
  // Spans hold left, top, right and bottom; QRect wants x, y, width and height.
  for (const gdi::Rect& s : spans) mask += QRect(s.left, s.top, s.right - s.left, s.bottom - s.top);
  if (spans.empty()) {
    clearMask();
  } else {
    setMask(mask);
  }
}

void control_widget::forward_mouse(uint32_t msg, QMouseEvent* event) {
  if (!control_alive()) return;
  const QPoint at = event->position().toPoint();
  const uint32_t keys = mouse_keys(*event);
  // Without a live router, the control gets the event in its own coordinates.
  if (router_ == nullptr || router_alive_.expired()) {
    shown_->send({msg, keys, make_lparam(at.x(), at.y())});
    return;
  }
  // The window's own widget is already in window coordinates. A child adds its position: a click
  // at (3, 4) on a child at (10, 20) becomes (13, 24).
  const int32_t offset_x = router_ == shown_ ? 0 : shown_->pixel_x();
  const int32_t offset_y = router_ == shown_ ? 0 : shown_->pixel_y();
  router_->route_mouse(msg, keys, at.x() + offset_x, at.y() + offset_y);
}

void control_widget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) forward_mouse(WM_LBUTTONDOWN, event);
}

void control_widget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) forward_mouse(WM_LBUTTONUP, event);
}

void control_widget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) forward_mouse(WM_LBUTTONDBLCLK, event);
}

void control_widget::mouseMoveEvent(QMouseEvent* event) { forward_mouse(WM_MOUSEMOVE, event); }

void control_widget::forward_key(uint32_t msg, QKeyEvent* event) {
  const int key = virtual_key(*event);
  // Auto-repeats are dropped, so holding space gives one key-down.
  if (key == 0 || event->isAutoRepeat() || !control_alive()) return;
  // The runtime's key state is updated before any control sees the message.
  current_runtime().set_key_down(key, msg == WM_KEYDOWN);
  control* target = current_runtime().focus();
  // With no focused control, the key goes to this widget's control.
  if (target == nullptr) target = shown_;
  target->send({msg, static_cast<uint32_t>(key), 0});
}

void control_widget::keyPressEvent(QKeyEvent* event) { forward_key(WM_KEYDOWN, event); }

void control_widget::keyReleaseEvent(QKeyEvent* event) { forward_key(WM_KEYUP, event); }

void control_widget::resizeEvent(QResizeEvent*) {
  if (!control_alive()) return;
  // A size that already matches is skipped. Otherwise the pixel size is turned into layout units
  // and passed to Resize, which sends WM_SIZE.
  if (width() == shown_->pixel_width() && height() == shown_->pixel_height()) return;
  shown_->Resize(pixels_to_units_x(width()), pixels_to_units_y(height()));
}

void control_widget::changeEvent(QEvent* event) {
  // Qt's enabled state is mirrored into the control, which sends WM_ENABLE when it changes.
  if (event->type() == QEvent::EnabledChange && control_alive()) shown_->set_enabled(isEnabled());
  QWidget::changeEvent(event);
}

void control_widget::focusInEvent(QFocusEvent*) {
  // SetFocus may refuse a disabled or hidden control; Qt's focus then stays as it is.
  if (control_alive()) shown_->SetFocus();
}

std::unique_ptr<control_widget> show_window(window& shown) {
  // A queued call is a posted event: the next pass of the event loop runs
  // it, whatever the clock says.
  current_runtime().set_wake([] {
    // The queued connection makes process_pending run on a later pass of the event loop, not
    // inside the caller.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { current_runtime().process_pending(); }, Qt::QueuedConnection);
  });
  // The top widget routes its own mouse input through the window itself.
  auto top = std::make_unique<control_widget>(shown, &shown);
  top->move(0, 0);
  // The child widgets are parented to the top widget, so Qt deletes them along with it.
  for (const auto& child : shown.controls()) new control_widget(*child, &shown, top.get());
  return top;
}

}  // namespace pb::ui
