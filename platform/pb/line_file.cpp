#include "platform/pb/line_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <optional>

#include "platform/pb/fd_write.h"
#include "platform/pb/resolve_links.h"

namespace pb {
namespace {

constexpr int16_t kNoFile = -1;
constexpr int16_t kLastFileNumber = 32767;

// An open file's descriptor, and whether a write to it can raise SIGPIPE
// (the name was a FIFO or socket), found once when it was opened.
struct open_file {
  int fd = -1;
  sigpipe_risk sigpipe = sigpipe_risk::possible;
};

struct open_files {
  std::mutex lock;
  std::map<int16_t, open_file> descriptors;
};

open_files& files() {
  static open_files f;
  return f;
}

// The lowest free file number, or kNoFile when all are taken.
int16_t free_number(const std::map<int16_t, open_file>& taken) {
  int16_t number = 1;
  for (const auto& [used, file] : taken) {
    if (used != number) break;
    if (number == kLastFileNumber) return kNoFile;
    ++number;
  }
  return number;
}

// Closes the descriptor of a failed open without losing the open's errno.
void close_keeping_errno(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
}

// Only a regular file is emptied: a device or FIFO under the name is written
// as it is (and could not be truncated anyway).
bool empty_if_regular(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  return !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) == 0;
}

// The name is walked to its file (see resolve_links), which is opened from
// the folder the walk checked: without waiting (a FIFO nobody reads refuses
// the open instead of holding the caller), without taking a terminal, then
// locked against other writers and emptied: a file another writer holds is
// left as it is.
int open_locked_and_emptied(const std::string& name) {
  const std::optional<walked_name> target = resolve_links(name);
  if (!target || !may_write_found_file(*target)) return -1;
  const int fd = open_walked_file(*target, O_WRONLY | O_NOCTTY | O_NONBLOCK, 0666).release();
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !empty_if_regular(fd)) {
    close_keeping_errno(fd);
    return -1;
  }
  return fd;
}

open_file find_open_file(int16_t file) {
  open_files& f = files();
  std::lock_guard guard(f.lock);
  const auto it = f.descriptors.find(file);
  return it == f.descriptors.end() ? open_file{} : it->second;
}

}  // namespace

int16_t FileOpenLines(const std::string& name) {
  if (name.empty()) {
    errno = ENOENT;
    return kNoFile;
  }
  const int fd = open_locked_and_emptied(name);
  if (fd < 0) return kNoFile;
  open_files& f = files();
  std::lock_guard guard(f.lock);
  const int16_t number = free_number(f.descriptors);
  if (number == kNoFile) {
    ::close(fd);
    errno = EMFILE;
    return kNoFile;
  }
  f.descriptors[number] = {fd, sigpipe_risk_of(fd)};
  return number;
}

int32_t FileWrite(int16_t file, std::string_view text) {
  const open_file opened = find_open_file(file);
  if (opened.fd < 0) {
    errno = EBADF;
    return -1;
  }
  std::string line(text);
  line += "\r\n";
  if (!write_all(opened.fd, line, opened.sigpipe)) return -1;
  return static_cast<int32_t>(text.size());
}

int16_t FileClose(int16_t file) {
  open_files& f = files();
  std::lock_guard guard(f.lock);
  const auto it = f.descriptors.find(file);
  if (it == f.descriptors.end()) return -1;
  ::close(it->second.fd);
  f.descriptors.erase(it);
  return 1;
}

}  // namespace pb
