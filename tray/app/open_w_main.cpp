#include "tray/app/open_w_main.h"

#include <QApplication>

#include "tray/ui/w_main.h"

// The main window lives until the message loop ends; closing it ends the
// loop, and its tray icon leaves the notification area with it.
void open_w_main() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  w_main::services services = w_main::defaults();
  // Only the application object xovreg (appname "xovreg") opens the window.
  services.appname = [] { return std::string("xovreg"); };
  auto* window = new w_main(std::move(services));
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [window] { delete window; });
  window->Open();
}
