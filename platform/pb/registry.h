#pragma once
// Registry values of the runtime: RegistrySet, RegistryGet, RegistryDelete.
//
// The only keys this system uses are the two "Run" keys that start programs
// at login. They are kept as XDG autostart desktop entries, one file
// "<value name>.desktop" per value:
//   HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run
//       -> first folder of $XDG_CONFIG_DIRS (else /etc/xdg) + "/autostart"
//   HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Run
//       -> $XDG_CONFIG_HOME (else $HOME/.config) + "/autostart"
// The value of a Run entry is the program to start; it is written quoted as
// the entry's Exec line. Any other key is refused with -1.
//
// Texts are code page 936, as everywhere in the program; the entries on disk
// are UTF-8. Results: 1 success, -1 failure.
#include <cstdint>
#include <string>

namespace pb {

enum class RegistryValueType {
  RegString,
  RegExpandString,
  RegLink,
  RegBinary,
  RegULong,
  RegULongBigEndian,
  RegMultiString,
};

// Writes a value. For a Run key, `start_directory` (when not empty) becomes
// the folder the program starts in (the entry's Path key).
int32_t RegistrySet(const std::string& key, const std::string& valuename, RegistryValueType type,
                    const std::string& value, const std::string& start_directory = {});

// Reads a value into `value`; -1 when it is not there.
int32_t RegistryGet(const std::string& key, const std::string& valuename, RegistryValueType type,
                    std::string& value);

// Removes a value. A value that is not there counts as removed (1); -1 when
// the entry exists and cannot be removed.
int32_t RegistryDelete(const std::string& key, const std::string& valuename);

}  // namespace pb
