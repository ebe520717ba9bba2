#include "platform/win32/file_port.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/win32/ascii_case.h"
#include "platform/win32/handle_table.h"
#include "platform/win32/last_error.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/port_map.h"
#include "platform/win32/recorder_hooks.h"

namespace win32 {
namespace {

std::atomic<uint32_t> write_timeout_ms{10000};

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
  if (::tcgetattr(fd, &tio) != 0) return;
  tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tio.c_cflag |= CLOCAL;
  ::tcsetattr(fd, TCSANOW, &tio);
}

// Claims the device for this open: exclusive (share mode 0) or shared.
bool lock_device(int fd, bool exclusive) {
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
  const int fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail_errno(errno);
  auto port = std::make_shared<port_object>();
  port->fd = fd;
  port->name = name;
  port->device = device;
  port->exclusive = exclusive;
  if (!lock_device(fd, exclusive)) return fail(ERROR_SHARING_VIOLATION);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, O_WRONLY | O_NONBLOCK | O_APPEND);
  if (::isatty(fd) != 0) {
    if (exclusive) {
      if (::ioctl(fd, TIOCEXCL) == 0) port->tty_exclusive = true;
    }
    make_output_raw(fd);
  }
  return handle_table::add(port);
}

HANDLE open_port(const std::string& name, uint32_t share_mode) {
  const auto device = port_map::resolve(name);
  if (!device) return fail(ERROR_FILE_NOT_FOUND);
  const bool exclusive = share_mode == 0;
  if (recorder_hooks::simulating()) return open_simulated(upper(name), exclusive);
  return open_device(upper(name), *device, exclusive);
}

using steady = std::chrono::steady_clock;

// Pause before asking again when the device said it could take bytes and
// then took none (a parallel port does this while its printer is busy).
constexpr std::chrono::milliseconds retry_pause{10};

// Waits until the descriptor takes more bytes, at most until the deadline;
// false with errno set on time-out or error.
bool wait_writable(int fd, steady::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady::now()).count();
    if (left <= 0) {
      errno = ETIMEDOUT;
      return false;
    }
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready > 0) {
      if ((p.revents & (POLLERR | POLLNVAL)) == 0) return true;
      errno = EIO;
      return false;
    }
    if (ready == 0) {
      errno = ETIMEDOUT;
      return false;
    }
    if (errno != EINTR) return false;
  }
}

// The time-out counts from the last byte the device took, however often it
// claims to be ready in between. The clock is read only once the device
// stops taking bytes, so a device that keeps up costs no clock reads.
bool write_all(int fd, const char* data, uint32_t count, uint32_t* written) {
  const std::chrono::milliseconds timeout{write_timeout_ms.load()};
  std::optional<steady::time_point> stall_deadline;
  bool said_ready = false;
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, data + done, count - done);
    if (n > 0) {
      done += static_cast<uint32_t>(n);
      stall_deadline.reset();
      said_ready = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
    if (!stall_deadline) stall_deadline = steady::now() + timeout;
    const steady::time_point deadline = *stall_deadline;
    if (said_ready) {
      const auto left = deadline - steady::now();
      if (left > steady::duration::zero()) std::this_thread::sleep_for(std::min<steady::duration>(retry_pause, left));
    }
    if (!wait_writable(fd, deadline)) break;
    said_ready = true;
  }
  *written = done;
  if (done == count) return true;
  set_last_error_from_errno(errno);
  return false;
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
  recorder_hooks::record_open(name, access, flags, handle);
  return handle;
}

bool WriteFile(HANDLE handle, const void* buffer, uint32_t count, uint32_t* written) {
  uint32_t local_written = 0;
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
      done = count;
    } else {
      SetLastError(ERROR_WRITE_FAULT);
    }
  } else if (port->stalled) {
    ok = false;  // the device took nothing for a whole time-out already
    SetLastError(ERROR_TIMEOUT);
  } else {
    ok = write_all(port->fd, bytes, count, &done);
    if (!ok && GetLastError() == ERROR_TIMEOUT) port->stalled = true;
    if (!ok) log_line("write to " + port->name + " (" + port->device + ") failed");
  }
  recorder_hooks::record_write(handle, std::string_view(bytes, count), ok);
  return ok;
}

bool CloseHandle(HANDLE handle) {
  auto object = handle_table::remove(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    recorder_hooks::record_close(handle, false);
    return false;
  }
  if (auto port = std::dynamic_pointer_cast<port_object>(object); port && port->simulated) {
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
  if ((flags & (PURGE_TXCLEAR | PURGE_TXABORT)) != 0) queue = TCOFLUSH;
  if ((flags & (PURGE_RXCLEAR | PURGE_RXABORT)) != 0) queue = queue == TCOFLUSH ? TCIOFLUSH : TCIFLUSH;
  if (queue < 0 || ::isatty(port->fd) == 0) return true;
  if (::tcflush(port->fd, queue) != 0) {
    set_last_error_from_errno(errno);
    return false;
  }
  return true;
}

void set_write_timeout_ms(uint32_t ms) { write_timeout_ms.store(ms); }

}  // namespace win32
