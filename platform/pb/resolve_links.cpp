#include "platform/pb/resolve_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

namespace pb {
namespace {

// As many links as the kernel follows in one name before it gives up.
constexpr int kMaxLinks = 40;

// The text of the link at `path`, or nothing (errno tells why).
std::optional<std::string> link_text(const std::string& path) {
  char text[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), text, sizeof text);
  if (length < 0) return std::nullopt;
  if (static_cast<size_t>(length) == sizeof text) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return std::string(text, static_cast<size_t>(length));
}

// Where the link at `link` points. A relative target is joined to the link's
// folder as text: the kernel then resolves any ".." in it from the folder the
// link really lies in, as it does when it follows the link itself.
std::string target_of(const std::string& link, const std::string& text) {
  if (text.starts_with('/')) return text;
  const std::filesystem::path folder = std::filesystem::path(link).parent_path();
  return folder.empty() ? text : (folder / text).string();
}

// A folder where anyone may add a name but only its owner may remove it
// (sticky and world-writable, as /tmp) lets any user plant a link in it. Such
// a link is followed only when it is the process's own or the folder owner's,
// as the kernel follows links there when it protects them: a link planted by
// another user must not choose the file this process writes.
bool may_follow(const std::string& link, const struct stat& entry) {
  if (entry.st_uid == ::geteuid()) return true;
  const std::filesystem::path folder = std::filesystem::path(link).parent_path();
  struct stat shared {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &shared) != 0) return false;
  const bool anyone_adds = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
  return !anyone_adds || entry.st_uid == shared.st_uid;
}

}  // namespace

std::optional<std::string> resolve_links(const std::string& path) {
  std::string name = path;
  for (int followed = 0;; ++followed) {
    struct stat entry {};
    if (::lstat(name.c_str(), &entry) != 0) {
      if (errno == ENOENT) return name;
      return std::nullopt;
    }
    if (!S_ISLNK(entry.st_mode)) return name;
    if (followed == kMaxLinks) {
      errno = ELOOP;
      return std::nullopt;
    }
    if (!may_follow(name, entry)) {
      errno = EACCES;
      return std::nullopt;
    }
    const std::optional<std::string> text = link_text(name);
    if (!text) return std::nullopt;
    name = target_of(name, *text);
  }
}

}  // namespace pb
