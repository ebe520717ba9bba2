// The tray service program: the application object's events around the
// message loop.
#include <QApplication>
#include <string>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/display_platform.h"
#include "pos/n_func.h"
#include "tray/app/xovreg.h"

namespace {

std::string command_line(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

// gfunc and gefunc live until the program ends.
void end_program_objects() {
  delete gfunc;
  gfunc = nullptr;
  delete gefunc;
  gefunc = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // Started where no display is (a service, a login without a desktop), the
  // program draws off screen instead of ending at once.
  pb::choose_offscreen_without_display();
  QApplication qt(argc, argv);
  // The main window hides to the tray; only its own close ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);

  xovreg app;
  app.create();
  int result = 0;
  if (app.open(command_line(argc, argv))) {
    result = QApplication::exec();
    app.close();
  } else {
    result = app.startup_exit_status();
  }
  app.destroy();
  end_program_objects();
  return result;
}
