// The tray service program: the application object's events around the
// message loop.
#include <QApplication>
#include <cstdlib>
#include <string>

#include "pos/n_func.h"
#include "tray/app/xovreg.h"
#include "tray/decl/globals.h"
#include "tray/decl/nvo_external_func.h"

namespace {

std::string command_line(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

bool set_in_environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Started where no display is (a service, a login without a desktop), the
// program draws off screen instead of ending at once; a platform the user
// chose is kept.
void draw_off_screen_without_display() {
  if (set_in_environment("QT_QPA_PLATFORM")) return;
  if (set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY")) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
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
  draw_off_screen_without_display();
  QApplication qt(argc, argv);
  // The main window hides to the tray; only its own close ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);

  xovreg app;
  app.create();
  int result = 0;
  if (app.open(command_line(argc, argv))) {
    result = QApplication::exec();
    app.close();
  }
  app.destroy();
  end_program_objects();
  return result;
}
