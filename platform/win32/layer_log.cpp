#include "platform/win32/layer_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/pb/fd_write.h"
#include "platform/win32/log_text.h"

namespace win32 {
namespace {

namespace fs = std::filesystem;

std::atomic<std::uintmax_t> rotate_bytes{log_rotate_bytes};

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Waits for the lock on the log file. On a file system without locks the
// line is still added, unlocked.
void lock_exclusive(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// True while the opened file is still the one named `path`: another program
// may have moved it aside while this one waited for its lock.
bool still_named(const struct stat& opened, const std::string& path) {
  struct stat named {};
  return ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool is_full(const struct stat& opened) {
  return S_ISREG(opened.st_mode) && static_cast<std::uintmax_t>(opened.st_size) >= rotate_bytes.load();
}

// The log file, open for adding and locked against the other programs that
// write it, moved aside to <file>.1 first when it is full (one older file is
// kept). Only the holder of the lock on the file the name still points to
// looks at its size and moves it, so two programs that find it full together
// move it once: a second move would replace the older file with the new one.
int open_locked_log(const std::string& path) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    lock_exclusive(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return fd;
    if (!still_named(opened, path)) {
      ::close(fd);  // moved aside while this program waited: take the new one
      continue;
    }
    if (!is_full(opened) || ::rename(path.c_str(), (path + ".1").c_str()) != 0) return fd;
    ::close(fd);
  }
}

// A new state folder is private to the user, as its convention asks.
void make_folder_of(const fs::path& file) {
  const fs::path folder = file.parent_path();
  std::error_code error;
  if (folder.empty() || fs::exists(folder, error)) return;
  fs::create_directories(folder, error);
  if (!error) fs::permissions(folder, fs::perms::owner_all, error);
}

// The line is added while the lock is held, so no program adds to a file
// another is moving aside.
void append_to_file(const std::string& path, std::string_view text) {
  make_folder_of(fs::path(path));
  const int fd = open_locked_log(path);
  if (fd < 0) return;
  pb::write_all(fd, log_file_line(text));
  ::close(fd);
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
  const std::string shown = one_line(text);
  say_on_standard_error(shown);
  const std::string file = log_file_path();
  if (!file.empty()) append_to_file(file, shown);
}

std::string error_words(int error) { return std::error_code(error, std::generic_category()).message(); }

void set_log_rotate_bytes(std::uintmax_t bytes) { rotate_bytes.store(bytes); }

}  // namespace win32
