// Stand-in for adrawerdll.dll. This platform has no mainboard drawer library;
// a drawer of type n is a device named "MBDRAWERn" in section "ports" of the
// settings file, opened with the usual kick bytes. Without such a device the
// calls do nothing.
#include <string>

#include "platform/vendor/vendor_entries.h"
#include "platform/win32/file_port.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/port_map.h"

namespace {

std::string drawer_port(int16_t itype) { return "MBDRAWER" + std::to_string(itype); }

bool configured(int16_t itype) { return itype >= 1 && itype <= 4 && win32::port_map::is_known(drawer_port(itype)); }

}  // namespace

extern "C" void initmbdrawer(int16_t itype) {
  if (!configured(itype)) win32::log_line("mainboard drawer " + std::to_string(itype) + " is not configured");
}

extern "C" void openmbdrawer(int16_t itype) {
  if (!configured(itype)) return;
  const std::string name = drawer_port(itype);
  const win32::HANDLE h =
      win32::CreateFileA(name, win32::GENERIC_WRITE, 0, 0, win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, 0);
  if (h == win32::INVALID_HANDLE_VALUE) return;
  static const char kick[] = {27, 112, 0, static_cast<char>(128), static_cast<char>(128)};
  uint32_t written = 0;
  win32::WriteFile(h, kick, sizeof kick, &written);
  win32::CloseHandle(h);
}
