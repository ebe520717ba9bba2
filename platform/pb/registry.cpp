#include "platform/pb/registry.h"

#include "platform/pb/codec.h"
#include "platform/pb/desktop_entry.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/read_file.h"
#include "platform/pb/replace_file.h"
#include "platform/pb/resolve_links.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace pb {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view run_subkey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// System-wide autostart: the first folder of $XDG_CONFIG_DIRS, else /etc/xdg.
fs::path system_autostart_folder() {
  const std::string dirs = env_or_empty("XDG_CONFIG_DIRS");
  const std::string first = dirs.substr(0, dirs.find(':'));
  return fs::path(first.empty() ? "/etc/xdg" : first) / "autostart";
}

// The user's autostart: $XDG_CONFIG_HOME, else $HOME/.config.
std::optional<fs::path> user_autostart_folder() {
  const std::string config_home = env_or_empty("XDG_CONFIG_HOME");
  if (!config_home.empty()) return fs::path(config_home) / "autostart";
  const std::string home = env_or_empty("HOME");
  if (home.empty()) return std::nullopt;
  return fs::path(home) / ".config" / "autostart";
}

// The autostart folder for a Run key; nothing for any other key.
std::optional<fs::path> autostart_folder_of(std::string_view key) {
  while (key.ends_with('\\')) key.remove_suffix(1);
  const size_t split = key.find('\\');
  if (split == std::string_view::npos) return std::nullopt;
  if (!equal_ignoring_case(key.substr(split + 1), run_subkey)) return std::nullopt;
  const std::string_view root = key.substr(0, split);
  if (equal_ignoring_case(root, "HKEY_LOCAL_MACHINE")) return system_autostart_folder();
  if (equal_ignoring_case(root, "HKEY_CURRENT_USER")) return user_autostart_folder();
  return std::nullopt;
}

// A value name becomes a file name, so it must not leave the folder.
bool usable_value_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<fs::path> entry_path(const std::string& key, const std::string& valuename) {
  if (!usable_value_name(valuename)) return std::nullopt;
  const std::optional<fs::path> folder = autostart_folder_of(key);
  if (!folder) return std::nullopt;
  return *folder / (cp936_to_utf8(valuename) + ".desktop");
}

// Missing folders are made by the walk, readable by every user (the
// session reads them); a reader never sees half an entry.
bool write_whole_file(const fs::path& path, const std::string& text) {
  return replace_file(path.string(), text, missing_folders::make_shared);
}

// Removes the entry itself (a link too, not what it leads to), reached by
// the walk under its rule. An entry or folder that is not there is removed.
bool remove_entry(const fs::path& path) {
  const std::optional<walked_name> entry = resolve_links(path.string(), {.follow_last_link = false});
  if (!entry) return errno == ENOENT;
  return !entry->found || ::unlinkat(entry->folder.get(), entry->leaf.c_str(), 0) == 0;
}

bool is_text_type(RegistryValueType type) {
  return type == RegistryValueType::RegString || type == RegistryValueType::RegExpandString;
}

}  // namespace

int32_t RegistrySet(const std::string& key, const std::string& valuename, RegistryValueType type,
                    const std::string& value, const std::string& start_directory) {
  if (!is_text_type(type)) return -1;
  const std::optional<fs::path> path = entry_path(key, valuename);
  if (!path) return -1;
  const desktop_entry::launcher entry{cp936_to_utf8(valuename), cp936_to_utf8(value),
                                      cp936_to_utf8(start_directory)};
  return write_whole_file(*path, desktop_entry::render(entry)) ? 1 : -1;
}

int32_t RegistryGet(const std::string& key, const std::string& valuename, RegistryValueType type,
                    std::string& value) {
  if (!is_text_type(type)) return -1;
  const std::optional<fs::path> path = entry_path(key, valuename);
  if (!path) return -1;
  const std::optional<std::string> text = read_whole_file(path->string());
  if (!text) return -1;
  const std::optional<std::string> program = desktop_entry::program_of(*text);
  if (!program) return -1;
  value = utf8_to_cp936(*program);
  return 1;
}

int32_t RegistryDelete(const std::string& key, const std::string& valuename) {
  const std::optional<fs::path> path = entry_path(key, valuename);
  if (!path) return -1;
  return remove_entry(*path) ? 1 : -1;
}

}  // namespace pb
