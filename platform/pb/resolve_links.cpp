#include "platform/pb/resolve_links.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

namespace pb {
namespace {

// As many links as the kernel follows in one name before it gives up.
constexpr int kMaxLinks = 40;
// Folders the walk makes at most in one name (more than any log path needs).
constexpr int kMaxMadeFolders = 64;

// One part of a name between its slashes; `folder_only` when a slash came
// after it, so that only a folder may stand there.
struct name_part {
  std::string text;
  bool folder_only = false;
};

using name_parts = std::deque<name_part>;

// The parts of a name, empty ones left out, and "." but at the end, where it
// names the folder before it (which must then exist, as "x/." tells).
name_parts split(const std::string& name) {
  name_parts parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    std::string part = name.substr(start, end - start);
    const bool slash_follows = end < name.size();
    if (!part.empty() && !(part == "." && slash_follows)) parts.push_back({std::move(part), slash_follows});
    start = end + 1;
  }
  return parts;
}

unique_fd open_entry_path(int at, const char* name) { return unique_fd(::openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC)); }

// The current folder's full name as the kernel keeps it (no links in it).
std::optional<std::string> current_folder() {
  char name[PATH_MAX];
  if (::getcwd(name, sizeof name) != nullptr) return std::string(name);
  if (errno == ERANGE) errno = ENAMETOOLONG;
  return std::nullopt;
}

// A link whose owner is neither root nor the process's user leads only to
// what its owner owns.
bool is_other_users_link(const struct stat& link) { return link.st_uid != 0 && link.st_uid != ::geteuid(); }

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

bool fail(int error) {
  errno = error;
  return false;
}

thread_local std::optional<walk_refusal> refusal;

bool refuse(walk_refusal why) {
  refusal = std::move(why);
  return fail(EACCES);
}

// The name of the entry `leaf` in the folder named `folder`.
std::string joined(const std::string& folder, const std::string& leaf) {
  return folder.ends_with('/') ? folder + leaf : folder + "/" + leaf;
}

// The folder above the folder named `folder` ("/" above "/").
std::string parent_of(const std::string& folder) {
  const std::size_t slash = folder.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

class walk {
 public:
  walk(const std::string& absolute, walk_options options) : parts_(split(absolute)), options_(options) {}

  std::optional<walked_name> run() {
    if (!enter_root()) return std::nullopt;
    while (!parts_.empty() && !result_) {
      const name_part part = std::move(parts_.front());
      parts_.pop_front();
      if (!step(part)) return std::nullopt;
    }
    if (!result_) errno = EISDIR;  // the name ends in a folder
    return std::move(result_);
  }

 private:
  // The entry its text names that another user's link still owes: when only
  // `parts_left` parts are left, the entry looked at is the one it named.
  struct owed_entry {
    std::size_t parts_left;
    uid_t owner;
    std::string link;  // its full name
  };

  bool step(const name_part& part) {
    if (part.text == "..") return climb();
    unique_fd entry;
    struct stat found {};
    if (!look_at(part, entry, found)) return errno == ENOENT && missing(part);
    if (!may_use_entry(folder_stat_, found)) return refuse_in_shared_folder(part.text, found);
    if (!pays_what_is_owed(found, joined(at_, part.text))) return false;
    if (S_ISLNK(found.st_mode) && (!parts_.empty() || options_.follow_last_link)) {
      return follow(entry.get(), found, part.folder_only, joined(at_, part.text));
    }
    if (S_ISDIR(found.st_mode)) return enter(std::move(entry), found, joined(at_, part.text));
    if (!parts_.empty() || part.folder_only) return fail(ENOTDIR);
    result_ = walked_name{std::move(folder_), folder_stat_, part.text, found, at_};
    return true;
  }

  bool refuse_in_shared_folder(const std::string& leaf, const struct stat& entry) {
    return refuse({walk_refusal::rule::shared_folder, joined(at_, leaf), entry.st_uid, at_, folder_stat_.st_uid});
  }

  // Looks at the entry `part` names in the folder. A file at the end of the
  // name is only looked at (one call): what uses it opens it from the folder
  // and checks it is the same file. A folder or link is opened, so that what
  // is entered or followed is what was looked at.
  bool look_at(const name_part& part, unique_fd& entry, struct stat& found) {
    if (parts_.empty()) {
      if (::fstatat(folder_.get(), part.text.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) return false;
      if (!S_ISLNK(found.st_mode) && !S_ISDIR(found.st_mode)) return true;
    }
    entry = open_entry_path(folder_.get(), part.text.c_str());
    return entry.valid() && ::fstat(entry.get(), &found) == 0;
  }

  // The folder above; the kernel's own "..", which no link can stand for.
  bool climb() {
    unique_fd parent(::openat(folder_.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat found {};
    if (!parent.valid() || ::fstat(parent.get(), &found) != 0) return false;
    const std::string above = parent_of(at_);
    return pays_what_is_owed(found, above) && enter(std::move(parent), found, above);
  }

  bool enter_root() {
    unique_fd root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat root_stat {};
    return root.valid() && ::fstat(root.get(), &root_stat) == 0 && enter(std::move(root), root_stat, "/");
  }

  bool enter(unique_fd folder, const struct stat& known, std::string name) {
    folder_ = std::move(folder);
    folder_stat_ = known;
    at_ = std::move(name);
    return true;
  }

  // A missing entry: a free last name ends the walk; a folder on the way is
  // made when the caller asks for it. Nothing is made for another user's
  // link that leads nowhere.
  bool missing(const name_part& part) {
    if (!owed_.empty()) return refuse_link_to_nothing();
    if (parts_.empty()) {
      if (part.folder_only) return fail(EISDIR);
      result_ = walked_name{std::move(folder_), folder_stat_, part.text, std::nullopt, at_};
      return true;
    }
    if (options_.missing == missing_folders::fail || ++made_folders_ > kMaxMadeFolders) return fail(ENOENT);
    const mode_t mode = options_.missing == missing_folders::make_private ? 0700 : 0755;
    if (::mkdirat(folder_.get(), part.text.c_str(), mode) != 0 && errno != EEXIST) return false;
    parts_.push_front(part);  // looked at again, under the rule, as every entry
    return true;
  }

  // Whether `entry` (named `name`), when it is the one another user's link
  // named, is his; refused (EACCES) when it is not.
  bool pays_what_is_owed(const struct stat& entry, const std::string& name) {
    while (!owed_.empty() && owed_.back().parts_left == parts_.size()) {
      const owed_entry& owed = owed_.back();
      if (entry.st_uid != owed.owner) {
        return refuse({walk_refusal::rule::other_users_link, name, entry.st_uid, owed.link, owed.owner});
      }
      owed_.pop_back();
    }
    return true;
  }

  bool refuse_link_to_nothing() {
    const owed_entry& owed = owed_.back();
    return refuse({walk_refusal::rule::other_users_link, {}, 0, owed.link, owed.owner});
  }

  bool follow(int link, const struct stat& found, bool folder_only, const std::string& name) {
    if (++links_ > kMaxLinks) return fail(ELOOP);
    const std::optional<std::string> text = link_text(link);
    if (!text) return false;
    name_parts target = split(*text);
    if (folder_only && !target.empty()) target.back().folder_only = true;
    const std::size_t parts_left = parts_.size();
    parts_.insert(parts_.begin(), target.begin(), target.end());
    if (text->starts_with('/') && !enter_root()) return false;
    if (!is_other_users_link(found)) return true;
    owed_.push_back({parts_left, found.st_uid, name});
    return !target.empty() || pays_what_is_owed(folder_stat_, at_);
  }

  name_parts parts_;
  unique_fd folder_;
  struct stat folder_stat_ {};
  std::string at_;  // the folder's full name
  walk_options options_;
  int links_ = 0;
  int made_folders_ = 0;
  std::vector<owed_entry> owed_;
  std::optional<walked_name> result_;  // set when the walk has ended at a file or free name
};

}  // namespace

bool may_use_entry(const struct stat& folder, const struct stat& entry) {
  if ((folder.st_mode & S_IWOTH) == 0) return true;
  return entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid || entry.st_uid == 0;
}

std::string full_name(const walked_name& name) { return joined(name.folder_name, name.leaf); }

const std::optional<walk_refusal>& last_walk_refusal() { return refusal; }

std::optional<walked_name> resolve_links(const std::string& path, walk_options options) {
  refusal.reset();
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  if (path.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  if (path.starts_with('/')) return walk(path, options).run();
  const std::optional<std::string> current = current_folder();
  if (!current) return std::nullopt;
  return walk(*current + "/" + path, options).run();
}

std::optional<walked_name> look_beside(const walked_name& name, const std::string& leaf) {
  refusal.reset();
  walked_name beside{unique_fd(::fcntl(name.folder.get(), F_DUPFD_CLOEXEC, 0)), name.folder_stat, leaf, std::nullopt,
                     name.folder_name};
  if (!beside.folder.valid()) return std::nullopt;
  struct stat found {};
  if (::fstatat(beside.folder.get(), leaf.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? std::optional(std::move(beside)) : std::nullopt;
  }
  if (!may_use_entry(beside.folder_stat, found)) {
    refuse({walk_refusal::rule::shared_folder, full_name(beside), found.st_uid, beside.folder_name,
            beside.folder_stat.st_uid});
    return std::nullopt;
  }
  beside.found = found;
  return beside;
}

unique_fd open_walked_file(const walked_name& name, int flags, mode_t mode) {
  flags |= O_NOFOLLOW | O_CLOEXEC;
  if (name.found) {
    flags &= ~O_CREAT;
  } else if ((flags & O_CREAT) == 0) {
    errno = ENOENT;
    return unique_fd();
  } else {
    flags |= O_EXCL;
  }
  unique_fd fd(::openat(name.folder.get(), name.leaf.c_str(), flags, mode));
  if (!fd.valid() || !name.found) return fd;
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return unique_fd();
  if (same_file(opened, *name.found)) return fd;
  errno = EAGAIN;
  return unique_fd();
}

namespace {

// Whether an open that failed with `error` met another file than the walk
// found: the file was moved aside or replaced (by a file or a link), or a
// free name was taken, in between.
bool changed_since_walk(const walked_name& name, int error) {
  if (!name.found) return error == EEXIST;
  return error == ENOENT || error == EAGAIN || error == ELOOP;
}

// Walks made again when the file changes between a walk and its open; far
// more than programs replacing one file at a time ever need.
constexpr int kMaxWalks = 8;

}  // namespace

std::optional<opened_name> open_through_walk(const std::string& path, int flags, mode_t mode, file_kinds kinds,
                                             walk_options options) {
  return open_what_is_found([&] { return resolve_links(path, options); }, flags, mode, kinds);
}

std::optional<opened_name> open_what_is_found(const std::function<std::optional<walked_name>()>& look, int flags,
                                              mode_t mode, file_kinds kinds) {
  for (int walks = 0; walks < kMaxWalks; ++walks) {
    std::optional<walked_name> name = look();
    if (!name) return std::nullopt;
    if (kinds == file_kinds::regular && name->found && !S_ISREG(name->found->st_mode)) {
      errno = EINVAL;
      return std::nullopt;
    }
    unique_fd fd = open_walked_file(*name, flags, mode);
    if (fd.valid()) return opened_name{std::move(*name), std::move(fd)};
    if (!changed_since_walk(*name, errno)) return std::nullopt;
  }
  return std::nullopt;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool names_file(int folder, const std::string& leaf, const struct stat& opened) {
  struct stat named {};
  return ::fstatat(folder, leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(named, opened);
}

bool still_named(const walked_name& name, const struct stat& opened) {
  return names_file(name.folder.get(), name.leaf, opened);
}

}  // namespace pb
