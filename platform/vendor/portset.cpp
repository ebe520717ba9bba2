// Stand-in for portset.dll: one serial port at 9600,n,8,1, kept open.
#include <cstring>
#include <string>

#include "platform/vendor/serial_helpers.h"
#include "platform/vendor/vendor_entries.h"
#include "platform/win32/file_port.h"

namespace {
win32::HANDLE port = win32::INVALID_HANDLE_VALUE;
}

// 0 when no port is open; otherwise pending input is discarded and 1 comes
// back. Output the line has not taken yet is kept: the previous text still
// reaches the display.
extern "C" int16_t COM_Clear() {
  if (port == win32::INVALID_HANDLE_VALUE) return 0;
  win32::PurgeComm(port, win32::PURGE_RXCLEAR);
  return 1;
}

extern "C" int16_t COM_Open(int16_t number) {
  vendor::close_port(port);
  if (number < 1) return 0;
  port = vendor::open_serial("COM" + std::to_string(number), 9600);
  return port == win32::INVALID_HANDLE_VALUE ? 0 : 1;
}

extern "C" int16_t COM_Sends(const char* str) {
  if (port == win32::INVALID_HANDLE_VALUE || str == nullptr) return 0;
  return vendor::send(port, str, std::strlen(str)) ? 1 : 0;
}
