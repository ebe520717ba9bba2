#include "tray/app/open_w_main.h"

#include <QApplication>
#include <QWidget>

// A plain window named w_main; closing it ends the message loop.
void open_w_main() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  auto* window = new QWidget;
  window->setObjectName("w_main");
  window->setWindowTitle("w_main");
  window->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(window, &QObject::destroyed, [] { QCoreApplication::quit(); });
  window->show();
}
