#include "tray/app/open_w_main.h"

#include <QApplication>

#include "platform/pbui/global_functions.h"
#include "platform/pbui/standard_host_functions.h"
#include "tray/ui/w_main.h"

// The main window lives until the message loop ends; closing it ends the
// loop, and its tray icon leaves the notification area with it.
void open_w_main() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  // The style controls of the window call the program's global loadimage
  // and destroyicon (the side panel releases its picture with destroyicon).
  if (!pb::ui::host_functions().declared("loadimage") || !pb::ui::host_functions().declared("destroyicon")) {
    pb::ui::declare_standard_image_functions();
  }
  w_main::services services = w_main::defaults();
  // Only the application object xovreg (appname "xovreg") opens the window.
  services.appname = [] { return std::string("xovreg"); };
  auto* window = new w_main(std::move(services));
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [window] { delete window; });
  window->Open();
}
