#include "platform/pb/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/pb/fd_write.h"
#include "platform/pb/leftover_temporaries.h"
#include "platform/pb/replacement_attributes.h"
#include "platform/pb/resolve_links.h"
#include "platform/pb/temporary_file.h"

namespace pb {
namespace {

// Only a regular file is replaced: a FIFO, a socket or a device at the name
// (another user may have put it there) is left as it is (EINVAL).
bool may_replace_found(const walked_name& target) {
  if (!target.found || S_ISREG(target.found->st_mode)) return true;
  errno = EINVAL;
  return false;
}

void sync_folder(const walked_name& target) {
  const unique_fd folder(::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());
}

// The errors with which a folder refuses the process a new file, or the
// replacement of a file another user owns (a sticky folder) or of a file
// mounted over its name (EBUSY: a settings file a container binds in),
// while the file itself may still be writable.
bool folder_refuses(int error) { return error == EACCES || error == EPERM || error == EROFS || error == EBUSY; }

bool write_at(int fd, off_t offset, std::string_view bytes) {
  return ::lseek(fd, offset, SEEK_SET) == offset && write_all(fd, bytes, sigpipe_risk::none);
}

// Writes the content over the file's bytes. What goes beyond the old end is
// written first: a disk too full for it fails the write before any old byte
// is touched, and the file is cut back to its old length.
bool overwrite(int fd, off_t old_size, std::string_view content) {
  const auto kept = static_cast<std::size_t>(old_size);
  if (content.size() > kept && !write_at(fd, old_size, content.substr(kept))) {
    const int error = errno;
    (void)::ftruncate(fd, old_size);
    errno = error;
    return false;
  }
  return write_at(fd, 0, content.substr(0, std::min(kept, content.size()))) &&
         ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && ::fsync(fd) == 0;
}

// Rewrites the found file in place; it keeps its owner and mode as it is.
// When the file cannot be opened, errno is the folder's refusal, the reason
// the file was not replaced.
bool rewrite_in_place(const walked_name& target, std::string_view content, int folder_error) {
  if (!target.found || !S_ISREG(target.found->st_mode)) {
    errno = folder_error;
    return false;
  }
  unique_fd fd = open_walked_file(target, O_WRONLY | O_NONBLOCK | O_NOCTTY, 0);
  if (!fd.valid()) {
    errno = folder_error;
    return false;
  }
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0 || !overwrite(fd.get(), opened.st_size, content)) return false;
  return ::close(fd.release()) == 0;
}

// Writes the content into a temporary beside the file and puts it in the
// file's place, after removing what writers killed before left there (at
// the process's first write of the file).
bool replace_by_temporary(const walked_name& target, std::string_view content) {
  remove_leftover_temporaries(target);
  temporary_file temp(target);
  if (!temp.made()) return folder_refuses(errno) && rewrite_in_place(target, content, errno);
  const int fd = temp.fd();
  const bool written =
      take_over_attributes(fd, target) && write_all(fd, content, sigpipe_risk::none) && ::fsync(fd) == 0;
  if (!written || !temp.put_in_place()) {
    const int error = errno;
    temp.discard();
    if (written && folder_refuses(error)) return rewrite_in_place(target, content, error);
    errno = error;
    return false;
  }
  sync_folder(target);
  return true;
}

}  // namespace

bool replace_file(const std::string& path, std::string_view content, missing_folders missing) {
  const std::optional<walked_name> target = resolve_links(path, {.missing = missing});
  if (!target || !may_replace_found(*target)) return false;
  return replace_by_temporary(*target, content);
}

}  // namespace pb
