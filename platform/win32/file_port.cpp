/*
 * Provides the Win32 file calls for serial ports. CreateFileA resolves a name through the port map
 * and opens either a recorder-simulated port or the real device, storing a port_object in the
 * shared handle table. WriteFile, PurgeComm and CloseHandle look the handle up in that table on
 * each call. A simulated port leaves its decisions to the recorder hooks, while a real one goes
 * through its file descriptor. Opens, writes and closes are reported to the recorder whether they
 * succeed or fail, and a port whose write times out is marked stalled and refuses later writes
 * without trying.
 */
#include "platform/win32/file_port.h"

#include <cerrno>
#include <cstddef>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/pb/fd_write.h"
#include "platform/win32/ascii_case.h"
#include "platform/win32/handle_table.h"
#include "platform/win32/last_error.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/port_map.h"
#include "platform/win32/recorder_hooks.h"

namespace win32 {
namespace {

HANDLE fail(uint32_t error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

HANDLE fail_errno(int errno_value) {
  set_last_error_from_errno(errno_value);
  return INVALID_HANDLE_VALUE;
}

// Bytes go out unchanged and the line does not wait for carrier.
void make_output_raw(int fd) {
  termios tio{};
  // If tcgetattr fails, the settings are left alone and the open still succeeds.
  if (::tcgetattr(fd, &tio) != 0) return;
  tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tio.c_cflag |= CLOCAL;
  ::tcsetattr(fd, TCSANOW, &tio);
}

// Claims the device for this open: exclusive (share mode 0) or shared.
bool lock_device(int fd, bool exclusive) {
  // LOCK_NB makes a lock already held elsewhere fail at once instead of blocking the open. EINTR
  // is retried.
  const int how = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  while (::flock(fd, how) != 0) {
    if (errno == EINTR) continue;
    return errno == ENOLCK || errno == EINVAL;  // no locking on this file system: go on
  }
  return true;
}

HANDLE open_simulated(const std::string& name, bool exclusive) {
  if (!recorder_hooks::simulated_open_allowed(name, exclusive)) return INVALID_HANDLE_VALUE;
  auto port = std::make_shared<port_object>();
  port->name = name;
  port->simulated = true;
  port->exclusive = exclusive;
  recorder_hooks::simulated_opened(name, exclusive);
  return handle_table::add(port);
}

HANDLE open_device(const std::string& name, const std::string& device, bool exclusive) {
  // O_NONBLOCK keeps the open from waiting for carrier, and O_CLOEXEC keeps the descriptor out of
  // started programs.
  const int fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail_errno(errno);
  auto port = std::make_shared<port_object>();
  port->fd = fd;
  port->name = name;
  port->device = device;
  port->exclusive = exclusive;
  // Every lock refusal is reported as ERROR_SHARING_VIOLATION, whatever errno said.
  if (!lock_device(fd, exclusive)) return fail(ERROR_SHARING_VIOLATION);
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    // The mode decides whether writes to this descriptor can raise SIGPIPE, which write_all is
    // told on every write.
    port->sigpipe = pb::sigpipe_risk_of_mode(st.st_mode);
    // A regular file is switched to append, so each write lands at its end.
    if (S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, O_WRONLY | O_NONBLOCK | O_APPEND);
  }
  if (::isatty(fd) != 0) {
    if (exclusive) {
      // TIOCEXCL also refuses other opens of the terminal that do not use flock. If the ioctl
      // fails, only the flock guards the device.
      if (::ioctl(fd, TIOCEXCL) == 0) port->tty_exclusive = true;
    }
    make_output_raw(fd);
  }
  return handle_table::add(port);
}

// The map resolves the name as given, while the port is stored and simulated under its upper-case
// name, so "com1" and "COM1" share one simulated line.
HANDLE open_port(const std::string& name, uint32_t share_mode) {
  const auto device = port_map::resolve(name);
  if (!device) return fail(ERROR_FILE_NOT_FOUND);
  // Any nonzero share mode opens shared.
  const bool exclusive = share_mode == 0;
  if (recorder_hooks::simulating()) return open_simulated(upper(name), exclusive);
  return open_device(upper(name), *device, exclusive);
}

// Every byte, or the last error set: ERROR_TIMEOUT when the device took none
// for the write time-out.
bool write_all(const port_object& port, const char* data, uint32_t count, uint32_t* written) {
  std::size_t done = 0;
  const bool ok = pb::write_all(port.fd, std::string_view(data, count), done, port.sigpipe);
  *written = static_cast<uint32_t>(done);
  // The errno from the failed write becomes the last error, which is how a time-out shows up as
  // ERROR_TIMEOUT.
  if (!ok) set_last_error_from_errno(errno);
  return ok;
}

}  // namespace

HANDLE CreateFileA(const std::string& name, uint32_t access, uint32_t share_mode, uint32_t /*security_attributes*/,
                   uint32_t creation, uint32_t flags, HANDLE /*template_file*/) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (creation != OPEN_EXISTING) {
    handle = fail(ERROR_INVALID_PARAMETER);  // devices are opened, never created
  } else {
    handle = open_port(name, share_mode);
  }
  // Failed opens are recorded too, with INVALID_HANDLE_VALUE.
  recorder_hooks::record_open(name, access, flags, handle);
  return handle;
}

bool WriteFile(HANDLE handle, const void* buffer, uint32_t count, uint32_t* written) {
  uint32_t local_written = 0;
  // written may be null. The local counter lets every path write through one reference, and
  // zeroing it first makes each failure report 0 bytes.
  uint32_t& done = written != nullptr ? *written : local_written;
  done = 0;
  auto port = handle_table::find_as<port_object>(handle);
  if (!port) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  const char* bytes = static_cast<const char*>(buffer);
  bool ok = true;
  if (port->simulated) {
    ok = recorder_hooks::simulated_write_allowed(port->name);
    if (ok) {
      // An allowed simulated write reports every byte as written.
      done = count;
    } else {
      SetLastError(ERROR_WRITE_FAULT);
    }
  } else if (port->stalled) {
    ok = false;  // the device took nothing for a whole time-out already
    SetLastError(ERROR_TIMEOUT);
  } else {
    ok = write_all(*port, bytes, count, &done);
    // Only a time-out stalls the port; after any other error the next write tries the device
    // again.
    if (!ok && GetLastError() == ERROR_TIMEOUT) port->stalled = true;
    if (!ok) log_line("write to " + port->name + " (" + port->device + ") failed");
  }
  // The recorder gets the whole requested buffer, not just the bytes that went out.
  recorder_hooks::record_write(handle, std::string_view(bytes, count), ok);
  return ok;
}

bool CloseHandle(HANDLE handle) {
  // The object leaves the table first, so a second close of the same handle finds nothing and
  // fails.
  auto object = handle_table::remove(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    recorder_hooks::record_close(handle, false);
    return false;
  }
  if (auto port = std::dynamic_pointer_cast<port_object>(object); port && port->simulated) {
    // A simulated port's close is reported with its exclusive flag, the same one simulated_opened
    // got.
    recorder_hooks::simulated_closed(port->name, port->exclusive);
  }
  recorder_hooks::record_close(handle, true);
  return true;
}

bool PurgeComm(HANDLE handle, uint32_t flags) {
  auto port = handle_table::find_as<port_object>(handle);
  if (!port) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (port->simulated) return true;
  int queue = -1;
  // Flags map to one flush: TXCLEAR or TXABORT alone gives TCOFLUSH, RXCLEAR or RXABORT alone
  // gives TCIFLUSH, and both together give TCIOFLUSH.
  if ((flags & (PURGE_TXCLEAR | PURGE_TXABORT)) != 0) queue = TCOFLUSH;
  if ((flags & (PURGE_RXCLEAR | PURGE_RXABORT)) != 0) queue = queue == TCOFLUSH ? TCIOFLUSH : TCIFLUSH;
  // With no purge flag, or on a device that is not a terminal, the call succeeds without doing
  // anything.
  if (queue < 0 || ::isatty(port->fd) == 0) return true;
  if (::tcflush(port->fd, queue) != 0) {
    set_last_error_from_errno(errno);
    return false;
  }
  return true;
}

}  // namespace win32
