/*
 * Implements the DCB calls for ports in the layer's handle table. Each call takes one of three
 * paths: the recorder's simulated line, a fixed 9600,n,8,1 for a regular file, or the terminal's
 * termios attributes. Helper modules parse mode definitions into line settings and map them to and
 * from DCB and termios. Each failure sets the last error, from the bad parameter or from errno.
 */
#include "platform/win32/comm_state.h"

#include <cerrno>

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/win32/handle_table.h"
#include "platform/win32/last_error.h"
#include "platform/win32/mode_line.h"
#include "platform/win32/recorder_hooks.h"
#include "platform/win32/termios_mapping.h"

namespace win32 {
namespace {

// A regular file standing in for a device has no line; its state is a plain
// 9600,n,8,1 and setting it changes nothing.
bool is_regular_file(int fd) {
  // A failing fstat counts as not a regular file, so the caller goes on to tcgetattr and reports
  // that call's error.
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A handle find_as does not resolve to a port sets ERROR_INVALID_HANDLE.
std::shared_ptr<port_object> find_port(HANDLE handle) {
  auto port = handle_table::find_as<port_object>(handle);
  if (!port) SetLastError(ERROR_INVALID_HANDLE);
  return port;
}

}  // namespace

bool BuildCommDCBA(const char* definition, DCB* dcb) {
  if (definition == nullptr || dcb == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const auto line = parse_line_definition(definition);
  if (!line) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  fill_dcb(*line, dcb);
  return true;
}

bool GetCommState(HANDLE handle, DCB* dcb) {
  auto port = find_port(handle);
  if (!port) return false;
  if (port->simulated) {
    // A simulated port with no recorded line reads as a default simulated_line. Flow control
    // always reads as none.
    const simulated_line sim = recorder_hooks::simulated_line_of(port->name).value_or(simulated_line{});
    *dcb = DCB{};
    fill_dcb(line_settings{sim.baud, sim.byte_size, sim.parity, sim.stop_bits, line_settings::flow::none}, dcb);
    return true;
  }
  if (is_regular_file(port->fd)) {
    *dcb = DCB{};
    fill_dcb(line_settings{9600, 8, NOPARITY, ONESTOPBIT, line_settings::flow::none}, dcb);
    return true;
  }
  termios tio{};
  if (::tcgetattr(port->fd, &tio) != 0) {
    set_last_error_from_errno(errno);
    return false;
  }
  termios_to_dcb(tio, dcb);
  return true;
}

bool SetCommState(HANDLE handle, const DCB* dcb) {
  auto port = find_port(handle);
  if (!port) return false;
  // The DCB is checked before any path is taken, so a rejected DCB changes neither a simulated nor
  // a real line.
  if (dcb == nullptr || !line_accepts(*dcb)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (port->simulated) {
    recorder_hooks::set_simulated_line(port->name, simulated_line{dcb->BaudRate, dcb->ByteSize, dcb->Parity, dcb->StopBits});
    return true;
  }
  if (is_regular_file(port->fd)) return true;
  termios tio{};
  // The current attributes are read first so that dcb_to_termios changes only the fields it maps
  // and the terminal keeps its other settings.
  if (::tcgetattr(port->fd, &tio) != 0) {
    set_last_error_from_errno(errno);
    return false;
  }
  dcb_to_termios(*dcb, tio);
  if (::tcsetattr(port->fd, TCSANOW, &tio) != 0) {
    set_last_error_from_errno(errno);
    return false;
  }
  return true;
}

}  // namespace win32
