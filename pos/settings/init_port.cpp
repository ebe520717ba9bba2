#include <array>
#include <string_view>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/messagebox.h"
#include "platform/pb/pbstring.h"
#include "pos/n_func.h"
#include "pos/settings/device_port.h"
#include "pos/settings/mainboard_drawer.h"

namespace {

// Hisense POS mainboards whose drawer the drawer library initialises.
constexpr std::array<mainboard_drawer, 4> kMainboards{{
    {"海信370", 1},
    {"海信9575", 2},
    {"海信460/560", 3},
    {"海信563/564/760/761/85610/6921", 4},
}};

// Drawer models that need no set-up and keep their name.
constexpr std::array<std::string_view, 2> kPlainDrawers{"桑达CR3001/CR3001A", "钱箱驱动文件"};

bool is_plain_drawer(const std::string& name) {
  for (std::string_view drawer : kPlainDrawers) {
    if (name == drawer) return true;
  }
  return false;
}

// The fixed line of the "WINCOR BA63" display: 9600 baud, odd parity, 8 data
// bits, 1 stop bit. A line that cannot be built is reported and gives "NONE";
// so does a line that cannot be applied.
std::string set_wincor_line(n_func& self, int32_t handle, const std::string& port) {
  retail_s_dcb dcb{};
  std::string definition = "9600,o,8,1";
  if (!gefunc->buildcommdcba(definition, dcb)) {
    int32_t error = gefunc->getlasterror();
    pb::MessageBox(self.apptitle, "无法创建lst_dcb #" + pb::String(error), pb::Icon::StopSign, pb::Buttons::OK);
    gefunc->closehandle(handle);
    return "NONE";
  }
  bool applied = gefunc->setcommstate(static_cast<uint32_t>(handle), dcb);
  gefunc->closehandle(handle);
  return applied ? port : "NONE";
}

// The port's own line with the requested baud rate. The other values land
// beyond the part of the record that reaches the port.
std::string set_general_line(int32_t handle, const std::string& port, int16_t baudrate, int16_t bytesize,
                             int16_t parity, int16_t stopbits) {
  retail_s_dcb dcb{};
  const uint32_t comid = static_cast<uint32_t>(handle);
  bool ok = gefunc->getcommstate(comid, dcb);
  if (ok) {
    dcb.baudrate = static_cast<uint32_t>(static_cast<int32_t>(baudrate));
    dcb.bytesize = bytesize;
    dcb.parity = parity;
    dcb.stopbits = stopbits;
    ok = gefunc->setcommstate(comid, dcb);
  }
  gefunc->closehandle(handle);
  return ok ? port : "NONE";
}

// Opens the serial port exclusively and sets its line.
std::string set_serial_line(n_func& self, const std::string& port, int16_t baudrate, int16_t bytesize,
                            int16_t parity, int16_t stopbits) {
  const std::optional<int32_t> handle = device_port::open_for_writing(port);
  if (!handle) return "NONE";
  if (self.gs_custdisp_type == "WINCOR BA63") return set_wincor_line(self, *handle, port);
  return set_general_line(*handle, port, baudrate, bytesize, parity, stopbits);
}

void init_api_com(const std::string& port, int16_t baudrate) {
  int16_t com = pb::Integer(pb::Right(port, 1));
  if (gefunc->com_init(com, baudrate)) gefunc->com_rest();
}

bool printer_is_ibm_4614(const std::string& printertype) {
  return pb::Pos(printertype, "IBM") > 0 && pb::Pos(printertype, "4614") > 0;
}

// The operating-system type code of the environment record: the Windows
// type this record starts with is 0.
int os_type_code(const pb::environment& env) {
  if (env.ostype == pb::OSType::windows) return 0;
  if (env.ostype == pb::OSType::windowsnt) return 1;
  return 2;
}

}  // namespace

std::string n_func::of_init_port(const std::string& port, int16_t baudrate, int16_t bytesize, int16_t parity,
                                 int16_t stopbits) {
  if (!gefunc) return "NONE";
  const std::string ls_port = pb::Upper(port);
  if (std::optional<int16_t> type = mainboard_type(kMainboards, ls_port)) {
    gefunc->initmbdrawer(*type);
    return ls_port;
  }
  if (is_plain_drawer(ls_port)) return ls_port;
  if (device_port::is_parallel(ls_port)) return ls_port;
  if (!device_port::is_serial(ls_port)) return "NONE";
  if (os_type_code(sysenv) != 0) init_api_com(port, baudrate);
  if (printer_is_ibm_4614(gs_printertype)) {
    gefunc->runwait("mode.com " + port + " 9600,n,8,1", 0);
    return ls_port;
  }
  return set_serial_line(*this, ls_port, baudrate, bytesize, parity, stopbits);
}

std::string n_func::pos_f_init_port(const std::string& port, int16_t baudrate, int16_t bytesize, int16_t parity,
                                    int16_t stopbits) {
  if (!gefunc) return "NONE";
  const std::string ls_port = pb::Upper(port);
  if (std::optional<int16_t> type = mainboard_type(kMainboards, ls_port)) {
    gefunc->initmbdrawer(*type);
    return ls_port;
  }
  if (device_port::is_parallel(ls_port)) return ls_port;
  if (!device_port::is_serial(ls_port)) return "NONE";
  return set_serial_line(*this, ls_port, baudrate, bytesize, parity, stopbits);
}
