#pragma once
// The application object: start-up, the database connection and the end of
// the program. main() runs create, open, the message loop, close, destroy.
#include <cstdint>
#include <functional>
#include <string>

class xovreg {
 public:
  // Set by create; the main window compares it.
  std::string appname;

  // Opens the main window at the end of start-up; open_w_main() unless a
  // test replaces it.
  std::function<void()> open_main_window;

  xovreg();

  // Makes sqlca.
  void create();
  // The start-up sequence. False when the program is to end at once (another
  // copy runs, or the database cannot be reached); the reason has been shown.
  bool open(const std::string& commandline);
  // The exit status after open() returned false: 1 when start-up failed (no
  // connection), 0 when another copy runs, which is ordinary use. A service
  // manager tells the two apart by it.
  int startup_exit_status() const { return startup_exit_status_; }
  // DISCONNECT of sqlca.
  void close();
  // Destroys sqlca.
  void destroy();

  // Fills sqlca from the settings file and connects it: 1 connected, -1 not
  // (after showing the failure box).
  int16_t uf_conn();

 private:
  int startup_exit_status_ = 0;
};
