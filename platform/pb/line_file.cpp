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

// The name is walked to its file (see resolve_links), which is opened from
// the folder the walk checked: without waiting (a FIFO nobody reads refuses
// the open instead of holding the caller), without taking a terminal, then
// locked against other writers and emptied: a file another writer holds is
// left as it is. The open makes sure it is the file the walk found, so the
// walk's look at it tells its kind: only a regular file is emptied (a device
// or FIFO under the name is written as it is), and only a FIFO or socket can
// raise SIGPIPE. A name that was free becomes a new regular file.
open_file open_locked_and_emptied(const std::string& name) {
  std::optional<opened_name> opened = open_through_walk(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CREAT, 0666);
  if (!opened) return {};
  unique_fd& fd = opened->fd;
  const mode_t kind = opened->name.found ? opened->name.found->st_mode : S_IFREG;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || (S_ISREG(kind) && ::ftruncate(fd.get(), 0) != 0)) return {};
  return {fd.release(), sigpipe_risk_of_mode(kind)};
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
  const open_file opened = open_locked_and_emptied(name);
  if (opened.fd < 0) return kNoFile;
  open_files& f = files();
  std::lock_guard guard(f.lock);
  const int16_t number = free_number(f.descriptors);
  if (number == kNoFile) {
    ::close(opened.fd);
    errno = EMFILE;
    return kNoFile;
  }
  f.descriptors[number] = opened;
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
