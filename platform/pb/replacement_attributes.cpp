#include "platform/pb/replacement_attributes.h"

#include <unistd.h>

#include <cstdio>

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

// The old file's group without the rights its members had beyond everyone
// else's.
mode_t narrowed_to_other_group(mode_t mode) {
  return (mode & ~(S_IRWXG | S_ISGID)) | ((mode >> 3) & mode & S_IRWXO) << 3;
}

}  // namespace

mode_t mode_handed_on(const walked_name& target, gid_t group) {
  const mode_t fresh = 0666 & ~process_umask();
  if (!target.found) return fresh;
  const struct stat& old_file = *target.found;
  mode_t mode = old_file.st_mode & 07777;
  if (old_file.st_nlink > 1) mode &= fresh;
  return group == old_file.st_gid ? mode : narrowed_to_other_group(mode);
}

bool take_over_attributes(int fd, const walked_name& target) {
  if (target.found && target.found->st_nlink == 1 &&
      ::fchown(fd, target.found->st_uid, target.found->st_gid) != 0) {
    (void)::fchown(fd, static_cast<uid_t>(-1), target.found->st_gid);
  }
  struct stat made {};
  return ::fstat(fd, &made) == 0 && ::fchmod(fd, mode_handed_on(target, made.st_gid)) == 0;
}

}  // namespace pb
