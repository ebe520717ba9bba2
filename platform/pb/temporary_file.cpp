#include "platform/pb/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/pb/temporary_name.h"

namespace pb {
namespace {

constexpr int kTries = 100;

// True while `name` in `folder` is the file open as `fd`.
bool names_open_file(int folder, const std::string& name, int fd) {
  struct stat opened {};
  return ::fstat(fd, &opened) == 0 && names_file(folder, name, opened);
}

// A file without a name gets one through its entry in /proc: without /proc
// every temporary is named from the start.
bool may_name_unnamed_files() {
  static const bool proc_mounted = ::access("/proc/self/fd", F_OK) == 0;
  return proc_mounted;
}

// The errors of a file system, or a kernel, that has no files without a
// name.
bool unnamed_files_unsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

bool link_unnamed(int fd, int folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

temporary_file::temporary_file(const walked_name& target) : target_(target) {
  if (may_name_unnamed_files() && (make_unnamed() || !unnamed_files_unsupported(errno))) return;
  make_named();
}

bool temporary_file::make_unnamed() {
  fd_.reset(::openat(target_.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (!fd_.valid()) return false;
  // Locked before it has a name, so that no one ever takes it for a
  // leftover.
  (void)::flock(fd_.get(), LOCK_EX | LOCK_NB);
  return true;
}

bool temporary_file::make_named() {
  const int folder = target_.folder.get();
  for (int i = 0; i < kTries; ++i) {
    std::string name = temporary_name(target_.leaf);
    unique_fd fd(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) {
      if (errno != EEXIST) return false;
      continue;
    }
    // Another writer may have taken it for a leftover in the instant before
    // it was locked, and removed it: then it is made again.
    (void)::flock(fd.get(), LOCK_EX);
    if (!names_open_file(folder, name, fd.get())) continue;
    fd_ = std::move(fd);
    name_ = std::move(name);
    return true;
  }
  errno = EEXIST;
  return false;
}

bool temporary_file::put_in_place() {
  if (!(target_.found ? replace_found() : take_free_name())) return false;
  name_.clear();
  return true;
}

// The written temporary without a name gets a temporary name, under which
// it is renamed over the file.
bool temporary_file::give_temporary_name() {
  for (int i = 0; i < kTries; ++i) {
    std::string name = temporary_name(target_.leaf);
    if (link_unnamed(fd_.get(), target_.folder.get(), name)) {
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool temporary_file::replace_found() {
  if (name_.empty() && !give_temporary_name()) return false;
  const int folder = target_.folder.get();
  return ::renameat(folder, name_.c_str(), folder, target_.leaf.c_str()) == 0;
}

// A link never replaces what has a name: the free name is taken only while
// it still is.
bool temporary_file::take_free_name() {
  const int folder = target_.folder.get();
  const char* leaf = target_.leaf.c_str();
  if (name_.empty()) return link_unnamed(fd_.get(), folder, leaf);
  if (::renameat2(folder, name_.c_str(), folder, leaf, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that kind of rename.
  if (::linkat(folder, name_.c_str(), folder, leaf, 0) != 0) return false;
  ::unlinkat(folder, name_.c_str(), 0);
  return true;
}

void temporary_file::discard() {
  const int error = errno;
  if (!name_.empty() && fd_.valid() && names_open_file(target_.folder.get(), name_, fd_.get())) {
    ::unlinkat(target_.folder.get(), name_.c_str(), 0);
  }
  name_.clear();
  fd_.reset();
  errno = error;
}

}  // namespace pb
