#include "platform/pb/resolve_links.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <deque>

namespace pb {
namespace {

// As many links as the kernel follows in one name before it gives up.
constexpr int kMaxLinks = 40;

using name_parts = std::deque<std::string>;

// The parts of a name between its slashes, empty ones and "." left out.
name_parts split(const std::string& name) {
  name_parts parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    std::string part = name.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

unique_fd open_folder(int at, const char* name) {
  return unique_fd(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// A folder where other users may add names lets them plant links.
bool others_may_add(const struct stat& folder) { return (folder.st_mode & S_IWOTH) != 0; }

bool sticky_shared(const struct stat& folder) { return others_may_add(folder) && (folder.st_mode & S_ISVTX) != 0; }

// A link is followed when it is the process's own, when it lies in a folder
// only trusted users may write, or when it is the folder owner's.
bool may_follow(const struct stat& folder, const struct stat& link) {
  return link.st_uid == ::geteuid() || !others_may_add(folder) || link.st_uid == folder.st_uid;
}

// The text of the link opened as `link`, or nothing (errno tells why).
std::optional<std::string> link_text(int link) {
  char text[PATH_MAX];
  const ssize_t length = ::readlinkat(link, "", text, sizeof text);
  if (length < 0) return std::nullopt;
  if (static_cast<std::size_t>(length) == sizeof text) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  if (length == 0) {
    errno = ENOENT;
    return std::nullopt;
  }
  return std::string(text, static_cast<std::size_t>(length));
}

// The folder named `folder` when no link at all lies on the way to it, found
// by the kernel in one call; nothing when there is one (or the kernel cannot
// tell), and the name is then walked part by part.
unique_fd open_folder_without_links(const std::string& folder) {
  open_how how{};
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS;
  return unique_fd(static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how)));
}

class walk {
 public:
  explicit walk(const std::string& path) : parts_(split(path)) {
    if (start_in_folder_of_last_part(path)) return;
    folder_ = open_folder(AT_FDCWD, path.starts_with('/') ? "/" : ".");
  }

  std::optional<walked_name> run() {
    if (!folder_.valid() || !stat_folder()) return std::nullopt;
    while (!parts_.empty()) {
      std::string part = std::move(parts_.front());
      parts_.pop_front();
      if (!step(part)) return std::nullopt;
      if (result_) return std::move(result_);
    }
    errno = EISDIR;  // the name ends in a folder
    return std::nullopt;
  }

 private:
  // Most names hold no link before their last part: the walk then starts in
  // the folder that holds it, and only the last part is looked at.
  bool start_in_folder_of_last_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || parts_.empty() || path.substr(slash + 1) != parts_.back()) return false;
    if (parts_.back() == "..") return false;
    unique_fd folder = open_folder_without_links(slash == 0 ? "/" : path.substr(0, slash));
    if (!folder.valid()) return false;
    folder_ = std::move(folder);
    parts_ = {parts_.back()};
    return true;
  }

  bool stat_folder() { return ::fstat(folder_.get(), &folder_stat_) == 0; }

  bool step(const std::string& part) {
    if (part == "..") return enter(open_folder(folder_.get(), ".."), std::nullopt);
    const bool last = parts_.empty();
    unique_fd entry(::openat(folder_.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.valid()) return errno == ENOENT && last && finish(part, std::nullopt);
    struct stat found {};
    if (::fstat(entry.get(), &found) != 0) return false;
    if (S_ISLNK(found.st_mode)) return follow(entry.get(), found);
    if (last && !S_ISDIR(found.st_mode)) return finish(part, found);
    if (!S_ISDIR(found.st_mode)) {
      errno = ENOTDIR;
      return false;
    }
    return enter(std::move(entry), found);
  }

  // Goes on from `folder`, whose stat is known when it was looked at on the
  // way.
  bool enter(unique_fd folder, const std::optional<struct stat>& known) {
    if (!folder.valid()) return false;
    folder_ = std::move(folder);
    if (!known) return stat_folder();
    folder_stat_ = *known;
    return true;
  }

  bool follow(int link, const struct stat& entry) {
    if (++links_ > kMaxLinks) {
      errno = ELOOP;
      return false;
    }
    if (!may_follow(folder_stat_, entry)) {
      errno = EACCES;
      return false;
    }
    const std::optional<std::string> text = link_text(link);
    if (!text) return false;
    name_parts target = split(*text);
    parts_.insert(parts_.begin(), target.begin(), target.end());
    return !text->starts_with('/') || enter(open_folder(AT_FDCWD, "/"), std::nullopt);
  }

  bool finish(const std::string& leaf, const std::optional<struct stat>& found) {
    result_ = walked_name{std::move(folder_), folder_stat_, leaf, found};
    return true;
  }

  name_parts parts_;
  unique_fd folder_;
  struct stat folder_stat_ {};
  int links_ = 0;
  std::optional<walked_name> result_;  // set when the walk has ended at a file or free name
};

}  // namespace

std::optional<walked_name> resolve_links(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  return walk(path).run();
}

bool may_write_found_file(const walked_name& name) {
  if (!name.found || !S_ISREG(name.found->st_mode) || !sticky_shared(name.folder_stat)) return true;
  const uid_t owner = name.found->st_uid;
  if (owner == ::geteuid() || owner == name.folder_stat.st_uid) return true;
  errno = EACCES;
  return false;
}

unique_fd open_walked_file(const walked_name& name, int flags, mode_t mode) {
  flags |= O_NOFOLLOW | O_CLOEXEC;
  if (!name.found) flags |= O_CREAT | O_EXCL;
  unique_fd fd(::openat(name.folder.get(), name.leaf.c_str(), flags, mode));
  if (!fd.valid() || !name.found) return fd;
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return unique_fd();
  if (opened.st_dev == name.found->st_dev && opened.st_ino == name.found->st_ino) return fd;
  errno = EAGAIN;
  return unique_fd();
}

bool still_named(const walked_name& name, const struct stat& opened) {
  struct stat named {};
  return ::fstatat(name.folder.get(), name.leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace pb
