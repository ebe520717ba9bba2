/*
 * Writes each log line, flattened to one line, to standard error and then to the log file when a
 * path can be found. It also remembers lines already said, so that a repeated failure is logged
 * once.
 */
#include "platform/win32/layer_log.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "platform/win32/log_file.h"
#include "platform/win32/log_text.h"

namespace win32 {
namespace {

namespace fs = std::filesystem;

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

// An empty XOV_LOG_FILE counts as unset, and XDG_STATE_HOME is used only when it starts with '/',
// so a relative value falls through to HOME.
std::string log_file_path() {
  const std::string named = env_or_empty("XOV_LOG_FILE");
  if (!named.empty()) return named;
  const std::string state_home = env_or_empty("XDG_STATE_HOME");
  if (state_home.starts_with('/')) return (fs::path(state_home) / "xovreg" / "xovreg.log").string();
  const std::string home = env_or_empty("HOME");
  if (home.empty()) return std::string();
  return (fs::path(home) / ".local" / "state" / "xovreg" / "xovreg.log").string();
}

void log_line(std::string_view text) {
  const std::string shown = one_line(text);
  say_on_standard_error(shown);
  const std::string file = log_file_path();
  if (!file.empty()) append_to_log_file(file, shown);
}

// Once 1024 texts are remembered, a new text is never stored and so counts as first at every call;
// texts already stored stay silenced.
bool first_time_said(std::string_view text) {
  // Enough for every file and reason a till meets; beyond that, lines are
  // logged again rather than remembered without end.
  constexpr std::size_t kMostRemembered = 1024;
  static std::mutex mutex;
  static std::set<std::string, std::less<>> said;
  std::lock_guard lock(mutex);
  if (said.contains(text)) return false;
  if (said.size() < kMostRemembered) said.emplace(text);
  return true;
}

void log_line_once(std::string_view text) {
  if (first_time_said(text)) log_line(text);
}

std::string error_words(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace win32
