// Stand-in for api_com.dll: one serial port, opened by com_init and kept.
#include <cstring>
#include <string>

#include "platform/vendor/serial_helpers.h"
#include "platform/vendor/vendor_entries.h"
#include "platform/win32/file_port.h"

namespace {
win32::HANDLE port = win32::INVALID_HANDLE_VALUE;
}

extern "C" int32_t com_init(int16_t com, int16_t baud) {
  vendor::close_port(port);
  if (com < 1 || baud <= 0) return 0;
  port = vendor::open_serial("COM" + std::to_string(com), static_cast<uint32_t>(baud));
  return port == win32::INVALID_HANDLE_VALUE ? 0 : 1;
}

// The text's bytes up to its terminating zero; an empty text with a count of
// 1 or more puts a single 0x00 byte on the line.
extern "C" int32_t com_send(const char* buf, int32_t lens) {
  if (port == win32::INVALID_HANDLE_VALUE || buf == nullptr) return 0;
  const std::size_t length = std::strlen(buf);
  if (length == 0) {
    if (lens < 1) return 1;
    const char zero = 0;
    return vendor::send(port, &zero, 1) ? 1 : 0;
  }
  return vendor::send(port, buf, length) ? 1 : 0;
}

extern "C" int32_t com_rest() { return 1; }
