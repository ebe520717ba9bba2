#include "platform/win32/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <thread>

#include "platform/pb/file_problem.h"
#include "platform/pb/resolve_links.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/log_text.h"
#include "platform/win32/whole_line.h"

namespace win32 {
namespace {

using steady = std::chrono::steady_clock;

std::atomic<std::uintmax_t> rotate_bytes{log_rotate_bytes};
std::atomic<bool> said_not_rotated{false};

// The log file found by the walk, open for adding and for reading its last
// byte (see whole_line.h), or made when the name was free; a log the user may
// add to but not read is opened for adding only. Never waits and never takes
// a terminal.
pb::unique_fd open_log_file(const pb::walked_name& log) {
  constexpr int kAdding = O_APPEND | O_NOCTTY | O_NONBLOCK | O_CREAT;
  pb::unique_fd fd = pb::open_walked_file(log, O_RDWR | kAdding, 0600);
  if (fd.valid() || errno != EACCES) return fd;
  return pb::open_walked_file(log, O_WRONLY | kAdding, 0600);
}

// Moves the full log file aside to <file>.1 in its folder, replacing the
// older one. A linked log: the file the link leads to is moved, not the link.
bool rotate_log_file(const pb::walked_name& log) {
  const int folder = log.folder.get();
  return ::renameat(folder, log.leaf.c_str(), folder, (log.leaf + ".1").c_str()) == 0;
}

bool is_full(const struct stat& opened) { return static_cast<std::uintmax_t>(opened.st_size) >= rotate_bytes.load(); }

// Said once per reason: the log file, whose it is when that matters, and
// why it is not written.
void say_not_written_once(const std::string& path, int error) {
  const pb::file_problem problem = pb::describe_file_problem(path, error);
  const std::string note = "the log file " + one_line(problem.name) + " is not written: " + problem.reason +
                           "; lines go to standard error only";
  if (first_time_said(note)) say_on_standard_error(note);
}

// Said on standard error, and returned as a line for the log file itself,
// where the next reader of the log wonders why it has grown past its size;
// nothing once said.
std::string note_not_rotated_once(const std::string& path, int error) {
  if (said_not_rotated.exchange(true)) return std::string();
  const std::string note = "the log file " + one_line(path) + " cannot be moved aside when full (" +
                           error_words(error) + "); lines are still added to it";
  say_on_standard_error(note);
  return log_file_line(note);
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

// Adds the line to the file `fd` has open, wherever that file is now: with
// the lock when it comes before `deadline`, else without it.
void add_to_opened_file(int fd, std::string_view line, steady::time_point deadline) {
  const bool holds_lock = lock_until(fd, deadline) == lock_result::locked;
  struct stat opened {};
  add_whole_line(fd, ::fstat(fd, &opened) == 0 ? opened.st_size : 0, line, holds_lock);
}

// Adds the line to the opened log file once it holds the lock. Only the
// holder of the lock on the file the name still points to looks at its size
// and moves it, so two programs that find it full together move it once: a
// second move would replace the older file with the new one. A line that
// waited long enough for the lock is added to the file it has open.
outcome add_line(int fd, const pb::walked_name& log, const std::string& path, std::string_view line,
                 steady::time_point deadline) {
  const lock_result lock = lock_until(fd, deadline);
  const bool holds_lock = lock == lock_result::locked;
  struct stat opened {};
  const bool sized = ::fstat(fd, &opened) == 0;
  if (lock == lock_result::busy || !sized) {
    add_whole_line(fd, opened.st_size, line, holds_lock);
    return outcome::added;
  }
  if (!pb::still_named(log, opened)) return outcome::open_again;  // moved aside while this one waited
  std::string note;
  if (is_full(opened)) {
    if (rotate_log_file(log)) return outcome::open_again;
    note = note_not_rotated_once(path, errno);
  }
  // The note and the line go in one write.
  add_whole_line(fd, opened.st_size, note.empty() ? line : note.append(line), holds_lock);
  return outcome::added;
}

// The walk to the log file, when it leads to a regular file or a free name
// the process may write; nothing otherwise, and the program says once why
// it does not write the log. Each missing folder on the way is made by the
// walk, private to the user: the log names the ports, files and failures of
// the till.
std::optional<pb::walked_name> walk_to_log(const std::string& path) {
  std::optional<pb::walked_name> log = pb::resolve_links(path, {.missing = pb::missing_folders::make_private});
  if (!log) {
    say_not_written_once(path, errno);
    return std::nullopt;
  }
  if (log->found && !S_ISREG(log->found->st_mode)) {
    say_not_written_once(path, EINVAL);
    return std::nullopt;
  }
  return log;
}

// An open that failed because another program moved the file aside, made
// it or put another file or a link in its place after the walk: the name is
// walked again, and the walk judges what is there now.
bool moved_meanwhile(int error) { return error == ENOENT || error == EEXIST || error == EAGAIN || error == ELOOP; }

// Walks made again after another program moved the file aside or made it
// first; far more than a few programs at a time ever need.
constexpr int kMaxOpens = 16;

}  // namespace

// The name is walked again for each line: another program may have moved
// the file aside, and a site may relink it. When the walks run out, the line
// is added to the file opened last.
void append_to_log_file(const std::string& path, std::string_view text) {
  const steady::time_point deadline = steady::now() + log_lock_wait;
  const std::string line = log_file_line(text);
  pb::unique_fd last_opened;
  for (int opens = 0; opens < kMaxOpens; ++opens) {
    const std::optional<pb::walked_name> log = walk_to_log(path);
    if (!log) return;
    pb::unique_fd fd = open_log_file(*log);
    if (!fd.valid() && moved_meanwhile(errno)) continue;
    if (!fd.valid()) return say_not_written_once(path, errno);
    if (add_line(fd.get(), *log, path, line, deadline) == outcome::added) return;
    last_opened = std::move(fd);
  }
  if (last_opened.valid()) add_to_opened_file(last_opened.get(), line, deadline);
}

void set_log_rotate_bytes(std::uintmax_t bytes) { rotate_bytes.store(bytes); }

}  // namespace win32
