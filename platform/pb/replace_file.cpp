#include "platform/pb/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/pb/fd_write.h"
#include "platform/pb/resolve_links.h"

namespace pb {
namespace {

// The process's file creation mask, read without changing it: setting it
// and back would let another thread create files unmasked in between.
mode_t process_umask() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (status == nullptr) return 022;
  mode_t mask = 022;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    unsigned value = 0;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value & 0777);
      break;
    }
  }
  std::fclose(status);
  return mask;
}

// Gives the new file the old one's owner and group where the process may
// (the group alone when only that is allowed), then its mode: a change of
// owner may clear set-id bits, so the mode comes last.
bool take_over_attributes(int fd, const std::string& path) {
  struct stat old_file {};
  if (::stat(path.c_str(), &old_file) != 0) {
    if (errno != ENOENT) return false;
    return ::fchmod(fd, 0666 & ~process_umask()) == 0;
  }
  if (::fchown(fd, old_file.st_uid, old_file.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old_file.st_gid);
  return ::fchmod(fd, old_file.st_mode & 07777) == 0;
}

void sync_folder_of(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The errors with which a folder refuses the process a new file, or the
// replacement of a file another user owns (a sticky folder), while the file
// itself may still be writable.
bool folder_refuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Writes the content over the file's own bytes and cuts it to the content's
// length: the file keeps its owner and mode as it is. Only a regular file is
// written. When the file cannot be written, errno is the folder's refusal,
// the reason the file was not replaced.
bool rewrite_in_place(const std::string& path, std::string_view content, int folder_error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    errno = folder_error;
    return false;
  }
  struct stat file {};
  const bool regular = ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode);
  if (!regular) errno = folder_error;
  const bool written = regular && write_all(fd, content, sigpipe_risk::none) &&
                       ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && ::fsync(fd) == 0;
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) errno = error;
  return written && closed;
}

}  // namespace

bool replace_file(const std::string& path, std::string_view content) {
  const std::optional<std::string> target = resolve_links(path);
  if (!target) return false;
  std::string temp = *target + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600, never an existing name
  if (fd < 0) return folder_refuses(errno) && rewrite_in_place(*target, content, errno);
  bool written =
      take_over_attributes(fd, *target) && write_all(fd, content, sigpipe_risk::none) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temp.c_str(), target->c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    if (written && folder_refuses(error)) return rewrite_in_place(*target, content, error);
    errno = error;
    return false;
  }
  sync_folder_of(*target);
  return true;
}

}  // namespace pb
