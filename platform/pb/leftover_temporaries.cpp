#include "platform/pb/leftover_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pb/replacement_attributes.h"
#include "platform/pb/temporary_name.h"

namespace pb {
namespace {

// The files this process has looked for leftovers beside: each by its
// folder (device and inode) and its name there. A child forked from the
// process is a process of its own, which looks again.
class files_looked_at {
 public:
  // True, and the file noted, when this process has not looked yet.
  bool first_look(const walked_name& target) {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (process_ != ::getpid()) {
      files_.clear();
      process_ = ::getpid();
    }
    return files_.insert(key_of(target)).second;
  }

  // Takes back a look that could not be taken.
  void forget(const walked_name& target) {
    const std::lock_guard<std::mutex> hold(mutex_);
    files_.erase(key_of(target));
  }

 private:
  using key = std::tuple<dev_t, ino_t, std::string>;
  static key key_of(const walked_name& target) {
    return {target.folder_stat.st_dev, target.folder_stat.st_ino, target.leaf};
  }

  std::mutex mutex_;
  pid_t process_ = 0;
  std::set<key> files_;
};

files_looked_at& looked_at() {
  static files_looked_at files;
  return files;
}

// The temporary names of the walked file that its folder holds; nothing
// when the folder cannot be read.
std::optional<std::vector<std::string>> temporary_names_in(const walked_name& target) {
  const int fd = ::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(folder)) {
    if (is_temporary_name_of(entry->d_name, target.leaf)) names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  return names;
}

// Whether the process's user or the written file's owner owns the file: a
// writer's temporary is its own, or root's handed to the file's owner.
bool owned_by_a_writer(const walked_name& target, const struct stat& file) {
  return file.st_uid == ::geteuid() || (target.found && file.st_uid == target.found->st_uid);
}

// Whether the file has a mode a writer gives its temporary: 0600 as it is
// made, or the mode the file hands on, once that is given.
bool of_a_writers_mode(const walked_name& target, const struct stat& file) {
  const mode_t mode = file.st_mode & 07777;
  return mode == 0600 || mode == mode_handed_on(target, file.st_gid);
}

// Whether the file is of the kind a writer makes its temporary, and the
// walk's rule lets the process use it: in a folder every user may write,
// another user's file is left alone however it looks.
bool of_a_writers_kind(const walked_name& target, const struct stat& file) {
  return S_ISREG(file.st_mode) && file.st_nlink == 1 && owned_by_a_writer(target, file) &&
         of_a_writers_mode(target, file) && may_use_entry(target.folder_stat, file);
}

// Opened to take its lock: for writing where the process may (a lock on a
// network file system needs that), else for reading.
unique_fd open_to_lock(int folder, const std::string& name) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  unique_fd fd(::openat(folder, name.c_str(), O_RDWR | kFlags));
  if (!fd.valid() && errno == EACCES) fd.reset(::openat(folder, name.c_str(), O_RDONLY | kFlags));
  return fd;
}

// Removes the temporary `name` when it is of a writer's kind (looked at
// again once it is open) and its writer is gone: a lock on it that can be
// taken is held by no writer.
void remove_if_abandoned(const walked_name& target, const std::string& name) {
  const int folder = target.folder.get();
  struct stat named {};
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !of_a_writers_kind(target, named)) return;
  const unique_fd fd = open_to_lock(folder, name);
  struct stat opened {};
  if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !same_file(opened, named)) return;
  if (!of_a_writers_kind(target, opened) || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
  if (names_file(folder, name, opened)) ::unlinkat(folder, name.c_str(), 0);
}

}  // namespace

void remove_leftover_temporaries(const walked_name& target) {
  if (!looked_at().first_look(target)) return;
  const int error = errno;
  if (const auto names = temporary_names_in(target)) {
    for (const std::string& name : *names) remove_if_abandoned(target, name);
  } else {
    looked_at().forget(target);
  }
  errno = error;
}

}  // namespace pb
