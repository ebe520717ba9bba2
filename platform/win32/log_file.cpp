#include "platform/win32/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>

#include "platform/pb/fd_write.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/log_text.h"

namespace win32 {
namespace {

namespace fs = std::filesystem;
using steady = std::chrono::steady_clock;

std::atomic<std::uintmax_t> rotate_bytes{log_rotate_bytes};
std::atomic<bool> said_not_written{false};
std::atomic<bool> said_not_rotated{false};

constexpr const char* kNotRegular = "it is not a regular file";

// The log file open for adding, created when missing. Never waits: a FIFO
// without a reader fails with ENXIO instead of waiting for one.
int open_log_file(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
}

// True while the opened file is still the one named `path`: another program
// may have moved it aside while this one waited for its lock.
bool still_named(const struct stat& opened, const std::string& path) {
  struct stat named {};
  return ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Moves the full log file aside to <file>.1, replacing the older one.
bool rotate_log_file(const std::string& path) { return ::rename(path.c_str(), (path + ".1").c_str()) == 0; }

bool is_full(const struct stat& opened) { return static_cast<std::uintmax_t>(opened.st_size) >= rotate_bytes.load(); }

bool is_regular(int fd) {
  struct stat opened {};
  return ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
}

// Each missing folder on the way to the log is private to the user: the log
// names the ports, files and failures of the till.
void make_private_folders(const fs::path& folder) {
  struct stat st {};
  if (folder.empty() || ::stat(folder.c_str(), &st) == 0 || errno != ENOENT) return;
  make_private_folders(folder.parent_path());
  ::mkdir(folder.c_str(), 0700);
}

void say_not_written_once(const std::string& path, const std::string& why) {
  if (said_not_written.exchange(true)) return;
  say_on_standard_error("the log file " + one_line(path) + " is not written: " + why +
                        "; lines go to standard error only");
}

// Said on standard error and in the log file itself, where the next reader
// of the log wonders why it has grown past its size.
void say_not_rotated_once(int fd, const std::string& path, int error) {
  if (said_not_rotated.exchange(true)) return;
  const std::string note = "the log file " + one_line(path) + " cannot be moved aside when full (" +
                           error_words(error) + "); lines are still added to it";
  say_on_standard_error(note);
  pb::write_all(fd, log_file_line(note));
}

enum class lock_result { locked, unsupported, busy };

// The lock on the opened log file, waited for until `deadline` at most.
// A file system without locks answers unsupported: the line is then added
// unlocked.
lock_result lock_until(int fd, steady::time_point deadline) {
  std::chrono::microseconds pause{50};
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock_result::locked;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return lock_result::unsupported;
    const steady::time_point now = steady::now();
    if (now >= deadline) return lock_result::busy;
    std::this_thread::sleep_for(std::min<steady::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::microseconds{5000});
  }
}

enum class outcome { added, open_again };

// Adds the line to the opened log file once it holds the lock. Only the
// holder of the lock on the file the name still points to looks at its size
// and moves it, so two programs that find it full together move it once: a
// second move would replace the older file with the new one. A line that
// waited long enough for the lock is added to the file it has open.
outcome add_line(int fd, const std::string& path, std::string_view text, steady::time_point deadline) {
  const std::string line = log_file_line(text);
  struct stat opened {};
  if (lock_until(fd, deadline) == lock_result::busy || ::fstat(fd, &opened) != 0) {
    pb::write_all(fd, line);
    return outcome::added;
  }
  if (!still_named(opened, path)) return outcome::open_again;  // moved aside while this one waited
  if (is_full(opened)) {
    if (rotate_log_file(path)) return outcome::open_again;
    say_not_rotated_once(fd, path, errno);
  }
  pb::write_all(fd, line);
  return outcome::added;
}

// The log file open for adding when it is a regular file; -1 otherwise, and
// the program says once why it does not write the log.
int open_regular_log(const std::string& path) {
  const int fd = open_log_file(path);
  if (fd < 0) {
    say_not_written_once(path, errno == ENXIO ? kNotRegular : error_words(errno));  // ENXIO: a FIFO without a reader
    return -1;
  }
  if (is_regular(fd)) return fd;
  ::close(fd);
  say_not_written_once(path, kNotRegular);
  return -1;
}

}  // namespace

void append_to_log_file(const std::string& path, std::string_view text) {
  make_private_folders(fs::path(path).parent_path());
  const steady::time_point deadline = steady::now() + log_lock_wait;
  for (;;) {
    const int fd = open_regular_log(path);
    if (fd < 0) return;
    const outcome done = add_line(fd, path, text, deadline);
    ::close(fd);
    if (done == outcome::added) return;
  }
}

void set_log_rotate_bytes(std::uintmax_t bytes) { rotate_bytes.store(bytes); }

}  // namespace win32
