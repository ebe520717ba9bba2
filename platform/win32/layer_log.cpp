#include "platform/win32/layer_log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

namespace win32 {
namespace {

namespace fs = std::filesystem;

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The local time as "yyyy-mm-dd hh:mm:ss".
std::string time_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  if (::localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// A full log file is moved aside to <file>.1 (one older file is kept).
void rotate_when_full(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error || size < log_rotate_bytes) return;
  fs::rename(file, fs::path(file.string() + ".1"), error);
}

// A new state folder is private to the user, as its convention asks.
void make_folder_of(const fs::path& file) {
  const fs::path folder = file.parent_path();
  std::error_code error;
  if (folder.empty() || fs::exists(folder, error)) return;
  fs::create_directories(folder, error);
  if (!error) fs::permissions(folder, fs::perms::owner_all, error);
}

void append_to_file(const std::string& path, std::string_view text) {
  const fs::path file(path);
  make_folder_of(file);
  rotate_when_full(file);
  std::FILE* out = std::fopen(path.c_str(), "ae");
  if (out == nullptr) return;
  std::fprintf(out, "%s xovreg: %.*s\n", time_stamp().c_str(), static_cast<int>(text.size()), text.data());
  std::fclose(out);
}

}  // namespace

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
  static std::mutex lock;
  std::lock_guard guard(lock);
  std::fprintf(stderr, "xovreg: %.*s\n", static_cast<int>(text.size()), text.data());
  const std::string file = log_file_path();
  if (!file.empty()) append_to_file(file, text);
}

}  // namespace win32
