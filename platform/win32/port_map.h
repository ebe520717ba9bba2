#pragma once
// Which device file stands behind a port name.
//
// "COMn" is /dev/ttyS(n-1) and "LPTn" is /dev/lp(n-1) unless section "ports"
// of the settings file names another device for it, e.g.
//   [ports]
//   COM1=/dev/serial/by-id/usb-FTDI_...-if00-port0
//   MBDRAWER4=/dev/ttyUSB1
// Names set through set() (tests) come first, then the settings file, then
// the defaults. Names match without regard to Latin letter case and consist of
// letters and digits only; anything else is not a port name.
#include <optional>
#include <string>
#include <string_view>

namespace win32::port_map {

// The device path for a port name, or nothing when the name is unknown.
std::optional<std::string> resolve(std::string_view name);
// Whether the name is one the layer can open (same rule as resolve).
bool is_known(std::string_view name);
// Points a name at a device path; returns false for a name that is not made
// of letters and digits.
bool set(std::string_view name, std::string_view device_path);
// Removes every name set through set().
void clear();
// Reads later look-ups from section "ports" of this settings file (the file
// is read at each look-up, so an edit takes effect at the next open). An
// empty text stops reading a file.
void load_from_settings(const std::string& initfile);

}  // namespace win32::port_map
