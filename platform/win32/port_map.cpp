/*
 * Maps port names to device paths through one mutex-guarded state. resolve checks the names given
 * to set() first, then section "ports" of the file named by load_from_settings, then the COMn/LPTn
 * defaults. Names are upper-cased before every look-up and store, so letter case does not matter.
 */
#include "platform/win32/port_map.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/pb/profile.h"
#include "platform/win32/ascii_case.h"

namespace win32::port_map {
namespace {

struct map_state {
  std::mutex lock;
  std::map<std::string, std::string> overrides;
  std::string settings_file;
};

map_state& state() {
  static map_state s;
  return s;
}

bool is_port_word(std::string_view name) {
  return !name.empty() && name.size() <= 32 &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// "COM3" -> 3 for the given prefix; 0 when the name is not prefix + number.
int numbered(const std::string& name, std::string_view prefix) {
  // The number may have one to three digits: "COM123" passes, while "COM1234" and "COM" give 0.
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 3) return 0;
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

std::optional<std::string> default_device(const std::string& name) {
  // Numbers shift down by one: "COM3" gives /dev/ttyS2 and "LPT1" gives /dev/lp0. "COM0" yields 0
  // and so has no default.
  if (int n = numbered(name, "COM"); n > 0) return "/dev/ttyS" + std::to_string(n - 1);
  if (int n = numbered(name, "LPT"); n > 0) return "/dev/lp" + std::to_string(n - 1);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> resolve(std::string_view name) {
  if (!is_port_word(name)) return std::nullopt;
  const std::string key = upper(name);
  std::string file;
  {
    map_state& s = state();
    std::lock_guard guard(s.lock);
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    // The file name is copied out so that the file is read after the lock is released.
    file = s.settings_file;
  }
  if (!file.empty()) {
    // An empty value counts as not set and falls through to the default.
    std::string device = pb::ProfileString(file, "ports", key, "");
    if (!device.empty()) return device;
  }
  return default_device(key);
}

bool is_known(std::string_view name) { return resolve(name).has_value(); }

bool set(std::string_view name, std::string_view device_path) {
  // An empty device path is refused as well.
  if (!is_port_word(name) || device_path.empty()) return false;
  map_state& s = state();
  std::lock_guard guard(s.lock);
  s.overrides[upper(name)] = std::string(device_path);
  return true;
}

void clear() {
  map_state& s = state();
  std::lock_guard guard(s.lock);
  // Drops only the names given to set(); the settings file stays in use.
  s.overrides.clear();
}

void load_from_settings(const std::string& initfile) {
  map_state& s = state();
  std::lock_guard guard(s.lock);
  s.settings_file = initfile;
}

}  // namespace win32::port_map
