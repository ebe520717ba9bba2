#pragma once
// The walk every reader, writer and locker of the program's own files takes
// to the file a name leads to. A site may keep the settings file or a table
// on a shared folder and link it into the start-up folder: the name is
// followed through its links, so that the shared file is written and the
// link stays a link.
//
// The name is walked one part at a time from "/" (a relative name from the
// current folder's own full name, so that it gets the answer its absolute
// name gets), each entry opened without following a link and looked at
// before it is used. One rule holds for every entry, whatever its kind
// (folder, link, regular file, FIFO, socket):
// - in a folder that every user may write (world-writable, sticky or not, as
//   /tmp) an entry is used only when it belongs to the process's user, to
//   that folder's owner or to root (whom no other user can make an entry
//   for): another user could have put it there to choose what the process
//   reads or writes;
// - a link that belongs neither to root nor to the process's user leads only
//   to what its owner owns: the entry its text names (a folder, for a folder
//   link) must be his, and a link of his that leads nowhere makes nothing.
// A folder that only its group may write (a shared till folder) is not
// shared with every user: its members' files are used as they are, and the
// second rule keeps one member's link from turning another member's writes.
// Whatever is then made, replaced or opened is reached from the folder the
// walk opened, so that a folder swapped after the walk gains nothing.
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/pb/unique_fd.h"

namespace pb {

// Where a name leads: the folder that holds the file, opened (O_PATH) at the
// end of the walk, and the file's name in it.
struct walked_name {
  unique_fd folder;
  struct stat folder_stat {};
  std::string leaf;
  // The file found there when the walk ended (never a link); nothing when
  // the name was free.
  std::optional<struct stat> found;
  // The folder's full name as the walk reached it (for messages).
  std::string folder_name;
};

// The file's full name, as the walk reached it.
std::string full_name(const walked_name& name);

// Why the rule refused an entry: the entry, whose it is, and the folder
// every user may write that holds it, or the other user's link that led to
// it (an entry that is not his, or none at all).
struct walk_refusal {
  enum class rule { shared_folder, other_users_link };
  rule broken = rule::shared_folder;
  std::string entry;  // its full name; empty when the link led to nothing
  uid_t owner = 0;
  std::string holder;  // the folder that holds it, or the link
  uid_t holder_owner = 0;
};

// The entry the last walk or look of this thread refused by the rule
// (EACCES); nothing when it failed otherwise or did not fail. Each walk
// forgets the refusal of the one before, as errno.
const std::optional<walk_refusal>& last_walk_refusal();

// What the walk does with a folder on the way that does not exist.
enum class missing_folders {
  fail,          // ENOENT
  make_private,  // made, for the process's user only (0700)
  make_shared,   // made, readable by every user (0755)
};

struct walk_options {
  missing_folders missing = missing_folders::fail;
  // False: a link at the end of the name is where the walk ends (found is
  // the link), as for removing the name.
  bool follow_last_link = true;
};

// The walk to the file `path` leads to. A relative link counts from the
// folder that holds the link; the file at the end need not exist yet.
// Nothing (errno tells why) when a folder on the way is missing or no folder
// (ENOENT, ENOTDIR), the links form a loop or are more than the kernel
// follows in one name (ELOOP), a link cannot be read, an entry fails the
// rule above (EACCES), the name is longer than the kernel takes
// (ENAMETOOLONG), or it names a folder: it ends in one (EISDIR), or it ends
// in a slash, which only a folder may (ENOTDIR after a file, EISDIR after a
// free name).
std::optional<walked_name> resolve_links(const std::string& path, walk_options options = {});

// The first half of the rule: whether the entry `entry` in the folder
// `folder` may be used by the process.
bool may_use_entry(const struct stat& folder, const struct stat& entry);

// The entry `leaf` in the folder the walk `name` ended in (a lock file beside
// a table), looked at under the same rule, never followed when it is a link.
// Nothing (errno tells why) when it cannot be looked at or fails the rule.
std::optional<walked_name> look_beside(const walked_name& name, const std::string& leaf);

// Opens the file the walk ended at, from the walked folder and never through
// a link, with `flags` (O_CLOEXEC and O_NOFOLLOW are added). A name that was
// free is created, when `flags` hold O_CREAT, only while it still is (O_EXCL,
// with `mode`), so a file another user put there meanwhile fails the open
// with EEXIST; without O_CREAT it fails with ENOENT. A file that was found
// must still be the same file (else EAGAIN).
unique_fd open_walked_file(const walked_name& name, int flags, mode_t mode);

// A name walked and its file opened (see open_walked_file). Another program
// may move, replace or make the file between the walk and the open, as it
// may between two opens by name: the name is then walked again, a few
// times, so that the caller meets the old file or the new one.
// With file_kinds::regular, a file found that is not a regular file (a
// device, a FIFO, a socket) is not even opened: EINVAL.
struct opened_name {
  walked_name name;
  unique_fd fd;
};
enum class file_kinds { any, regular };
std::optional<opened_name> open_through_walk(const std::string& path, int flags, mode_t mode,
                                             file_kinds kinds = file_kinds::any, walk_options options = {});

// The same for the file `look` finds (a walk, or a look beside a walked
// file), looked for again when it changed before the open.
std::optional<opened_name> open_what_is_found(const std::function<std::optional<walked_name>()>& look, int flags,
                                              mode_t mode, file_kinds kinds = file_kinds::any);

// Whether two looks (stat) saw one file.
bool same_file(const struct stat& a, const struct stat& b);

// True while the entry `leaf` of the open folder `folder`, not followed when
// it is a link, is the file `opened` (its fstat).
bool names_file(int folder, const std::string& leaf, const struct stat& opened);

// True while the file `opened` (its fstat) is still the one named `leaf` in
// the walked folder: not moved aside or replaced since it was opened.
bool still_named(const walked_name& name, const struct stat& opened);

}  // namespace pb
