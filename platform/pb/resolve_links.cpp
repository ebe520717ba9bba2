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
    const std::optional<std::string> text = link_text(name);
    if (!text) return std::nullopt;
    name = target_of(name, *text);
  }
}

}  // namespace pb
