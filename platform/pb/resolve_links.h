#pragma once
// The walk every writer and locker of a file takes to the file a name leads
// to. A site may keep the settings file or a table on a shared folder and
// link it into the start-up folder: the name is followed through its links,
// so that the shared file is written and the link stays a link.
//
// The name is walked one part at a time, each folder opened without
// following a link, and every link met on the way, in a folder or at the
// end, is looked at before it is followed: a link in a folder that other
// users may write (world-writable, sticky or not, as /tmp) is followed only
// when it belongs to the process's user or to the folder's owner. Another
// user's link there could otherwise choose the file the process writes.
// Whatever is then made, replaced or opened is reached from the folder the
// walk opened, so that a folder swapped after the walk gains nothing.
#include <sys/stat.h>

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
};

// The walk to the file `path` leads to. A relative name counts from the
// current folder, a relative link from the folder that holds the link; the
// file at the end need not exist yet. Nothing (errno tells why) when a folder
// on the way is missing or no folder (ENOENT, ENOTDIR), the links form a
// loop or are more than the kernel follows in one name (ELOOP), a link
// cannot be read, a link fails the rule above (EACCES), or the name ends in a
// folder (EISDIR).
std::optional<walked_name> resolve_links(const std::string& path);

// Whether the process may write the file the walk found. In a sticky,
// world-writable folder a regular file that belongs neither to the process's
// user nor to the folder's owner is not written (errno EACCES): another user
// may have put it there to receive what this process writes.
bool may_write_found_file(const walked_name& name);

// Opens the file the walk ended at, from the walked folder and never through
// a link, with `flags` (O_CLOEXEC and O_NOFOLLOW are added). A name that was
// free is created only while it still is (O_CREAT | O_EXCL, with `mode`), so
// a file another user put there meanwhile fails the open with EEXIST; a file
// that was found must still be the same file (else EAGAIN).
unique_fd open_walked_file(const walked_name& name, int flags, mode_t mode);

// True while the file `opened` (its fstat) is still the one named `leaf` in
// the walked folder: not moved aside or replaced since it was opened.
bool still_named(const walked_name& name, const struct stat& opened);

}  // namespace pb
