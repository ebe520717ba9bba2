// A front end of the installed device library. It sets gfunc, gefunc and
// initfile as the suite's screens do, shows a price on a customer display
// and prints a line on a receipt printer. Both are pseudo-terminals that
// section "ports" of its settings file names; it reads back what arrived
// and ends with 0 when the bytes are right.
#include <xovreg/decl/globals.h>
#include <xovreg/decl/nvo_external_func.h>
#include <xovreg/platform/win32/port_map.h>
#include <xovreg/pos/n_func.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The master side of a pseudo-terminal; the device library opens the slave.
struct pseudo_terminal {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  std::string slave;
  int keeper = -1;  // keeps the slave's settings between the library's opens

  pseudo_terminal() {
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::ptsname(master);
    keeper = ::open(slave.c_str(), O_RDONLY | O_NOCTTY);
  }
  std::string arrived() const {
    std::string bytes;
    char buffer[256];
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 300) > 0) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
  }
};

bool expect(const char* what, const std::string& arrived, const std::string& expected) {
  if (arrived == expected) return true;
  std::cerr << what << ": got " << arrived.size() << " bytes, expected " << expected.size() << '\n';
  return false;
}

}  // namespace

int main() {
  pseudo_terminal display;
  pseudo_terminal printer;
  if (display.keeper < 0 || printer.keeper < 0) {
    std::cerr << "no pseudo-terminal\n";
    return 1;
  }
  const std::string folder = std::filesystem::current_path().string();
  std::ofstream(folder + "/XOVREG.DLL") << "[ports]\nCOM1=" << display.slave << "\nCOM2=" << printer.slave << "\n";

  gfunc = new n_func;
  gefunc = new nvo_external_func;
  gfunc->gs_apppath = folder;
  gfunc->initfile = folder + "/XOVREG.DLL";
  win32::port_map::load_from_settings(gfunc->initfile);

  // A price display on COM1, driven through the vendor library api_com. The
  // screens' settings loader sets gs_custdisp from the settings file.
  gfunc->gs_custdisp = "COM1";
  bool right = gefunc->com_init(1, 9600);
  gfunc->pos_f_custdisp_pd("12.50");
  gefunc->com_init(0, 0);
  right = expect("display", display.arrived(), "\x1bQA12.50\r") && right;

  // A dot-matrix receipt printer in Chinese-character mode: the model's name
  // and the text are code page 936 here as in the library.
  gfunc->gs_printertype = "Epson TM300兼容针打";
  gfunc->gs_printer = "COM2";
  gfunc->of_print(std::vector<std::optional<std::string>>{"合计 12.50"});
  right = expect("printer", printer.arrived(), "\x1c&\xba\xcf\xbc\xc6\x1c. 12.50\n") && right;

  delete gefunc;
  delete gfunc;
  return right ? 0 : 1;
}
