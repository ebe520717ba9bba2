// The main window on screen: a top-level Qt widget whose title-bar close
// and minimise reach the window as system commands.
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include "platform/pb/codec.h"
#include "tray/ui/app_icon.h"
#include "tray/ui/w_main.h"

// Watches the top-level widget for what the window manager asks of it.
class w_main_screen_hooks : public QObject {
 public:
  explicit w_main_screen_hooks(w_main& window) : window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) return on_close(static_cast<QCloseEvent*>(event));
    if (event->type() == QEvent::WindowStateChange) on_state_change(static_cast<QWindowStateChangeEvent*>(event));
    return QObject::eventFilter(watched, event);
  }

 private:
  // Only the window's own Close lets the widget close; any other close
  // (title bar, Alt+F4, the window manager) is the system command SC_CLOSE.
  bool on_close(QCloseEvent* event) {
    if (window_.closing_screen_) return false;
    event->ignore();
    window_.close_from_screen();
    return true;
  }

  void on_state_change(QWindowStateChangeEvent* event) {
    const bool now_minimized = window_.screen_->isMinimized();
    const bool was_minimized = (event->oldState() & Qt::WindowMinimized) != 0;
    if (now_minimized && !was_minimized && !window_.minimizing_) {
      window_.send({w_main::WM_SYSCOMMAND, w_main::SC_MINIMIZE, 0});
    }
  }

  w_main& window_;
};

QWidget* w_main::screen() const { return screen_.get(); }

void w_main::build_screen() {
  if (screen_ || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  screen_ = pb::ui::show_window(*this);
  screen_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  screen_->setWindowTitle(pb::to_qstring(Title));
  screen_->setWindowIcon(QIcon(QPixmap::fromImage(app_icon_image())));
  screen_->setFixedSize(pixel_width(), pixel_height());
  if (const QScreen* display = QGuiApplication::primaryScreen()) {
    const QRect area = display->availableGeometry();
    screen_->move(area.center() - QPoint(pixel_width() / 2, pixel_height() / 2));
  }
  set_tab_order();
  screen_hooks_ = std::make_unique<w_main_screen_hooks>(*this);
  screen_->installEventFilter(screen_hooks_.get());
}

// Only the exit button and then the autostart box take part in tabbing.
void w_main::set_tab_order() {
  QWidget* button = nullptr;
  QWidget* box = nullptr;
  for (auto* child : screen_->findChildren<pb::ui::control_widget*>(Qt::FindDirectChildrenOnly)) {
    if (&child->shown() == cb_cancel) button = child;
    if (&child->shown() == cbx_1) box = child;
    child->setFocusPolicy(Qt::NoFocus);
  }
  if (button == nullptr || box == nullptr) return;
  button->setFocusPolicy(Qt::StrongFocus);
  box->setFocusPolicy(Qt::StrongFocus);
  QWidget::setTabOrder(button, box);
}

void w_main::close_from_screen() { send({WM_SYSCOMMAND, SC_CLOSE, 0}); }

void w_main::minimize_from_screen() {
  if (!screen_ || screen_->isMinimized()) return;
  minimizing_ = true;
  screen_->showMinimized();
  minimizing_ = false;
}
