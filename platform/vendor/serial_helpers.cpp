#include "platform/vendor/serial_helpers.h"

#include "platform/win32/comm_state.h"
#include "platform/win32/file_port.h"

namespace vendor {

win32::HANDLE open_serial(const std::string& name, uint32_t baud) {
  const win32::HANDLE h =
      win32::CreateFileA(name, win32::GENERIC_WRITE, 0, 0, win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, 0);
  if (h == win32::INVALID_HANDLE_VALUE) return h;
  win32::DCB dcb{};
  if (!win32::BuildCommDCBA((std::to_string(baud) + ",n,8,1").c_str(), &dcb) || !win32::SetCommState(h, &dcb)) {
    win32::CloseHandle(h);
    return win32::INVALID_HANDLE_VALUE;
  }
  return h;
}

// Taking the handle by reference resets the caller's stored value, so a second call closes
// nothing.
void close_port(win32::HANDLE& port) {
  if (port != win32::INVALID_HANDLE_VALUE) win32::CloseHandle(port);
  port = win32::INVALID_HANDLE_VALUE;
}

bool send(win32::HANDLE port, const char* bytes, std::size_t count) {
  uint32_t written = 0;
  // A short write counts as failure even when WriteFile succeeds.
  return win32::WriteFile(port, bytes, static_cast<uint32_t>(count), &written) && written == count;
}

}  // namespace vendor
