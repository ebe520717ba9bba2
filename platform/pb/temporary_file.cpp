#include "platform/pb/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <string_view>
#include <vector>

namespace pb {
namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kMark = ".tmp.";
constexpr std::size_t kSuffixLength = 6;
constexpr int kTries = 100;

// Six letters or digits that make a temporary name unlikely to be taken.
std::string random_suffix() {
  unsigned char bytes[kSuffixLength] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    const auto seed = static_cast<unsigned long>(::getpid()) ^ static_cast<unsigned long>(::clock());
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += kLetters[byte % kLetters.size()];
  return suffix;
}

// The leaf, or as much of it as leaves room for the rest of a temporary
// name within the longest name a folder holds.
std::string_view stem_of(std::string_view leaf) {
  constexpr std::size_t kRoom = NAME_MAX - kMark.size() - kSuffixLength;
  return leaf.substr(0, kRoom);
}

std::string temporary_name(std::string_view leaf) {
  return std::string(stem_of(leaf)).append(kMark).append(random_suffix());
}

bool is_temporary_name_of(std::string_view name, std::string_view leaf) {
  const std::string_view stem = stem_of(leaf);
  if (name.size() != stem.size() + kMark.size() + kSuffixLength) return false;
  if (!name.starts_with(stem) || name.substr(stem.size(), kMark.size()) != kMark) return false;
  return name.substr(stem.size() + kMark.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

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

// The temporary names of the walked file that its folder holds.
std::vector<std::string> temporary_names_in(const walked_name& target) {
  std::vector<std::string> names;
  const int fd = ::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(folder)) {
    if (is_temporary_name_of(entry->d_name, target.leaf)) names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  return names;
}

// A leftover is removed whoever's it is, where the walk's rule lets the
// process use it: in a shared till folder, a member killed while writing
// leaves a temporary that the next member's write removes.
bool may_remove(const walked_name& target, const struct stat& file) {
  return S_ISREG(file.st_mode) && may_use_entry(target.folder_stat, file);
}

// Opened to take its lock: for writing where the process may (a lock on a
// network file system needs that), else for reading.
unique_fd open_to_lock(int folder, const std::string& name) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  unique_fd fd(::openat(folder, name.c_str(), O_RDWR | kFlags));
  if (!fd.valid() && errno == EACCES) fd.reset(::openat(folder, name.c_str(), O_RDONLY | kFlags));
  return fd;
}

// Removes the temporary `name` when its writer is gone: a lock on it that
// can be taken is held by no writer.
void remove_if_abandoned(const walked_name& target, const std::string& name) {
  const int folder = target.folder.get();
  struct stat named {};
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !may_remove(target, named)) return;
  const unique_fd fd = open_to_lock(folder, name);
  struct stat opened {};
  if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !same_file(opened, named)) return;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
  if (names_file(folder, name, opened)) ::unlinkat(folder, name.c_str(), 0);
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

void remove_leftover_temporaries(const walked_name& target) {
  const int error = errno;
  for (const std::string& name : temporary_names_in(target)) remove_if_abandoned(target, name);
  errno = error;
}

}  // namespace pb
