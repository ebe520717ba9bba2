#include "platform/pb/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/pb/resolve_links.h"

namespace pb {
namespace {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// errno for an opened file that is not to be read: 0 for a regular file.
int refusal_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

int regular_or_refused(unique_fd fd) {
  if (!fd.valid()) return -1;
  const int refusal = refusal_of(fd.get());
  if (refusal == 0) return fd.release();
  errno = refusal;
  return -1;
}

std::optional<std::string> read_all(int fd) {
  if (fd < 0) return std::nullopt;
  const unique_fd owned(fd);
  std::optional<std::string> bytes(std::in_place);
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bytes.reset();
    if (n <= 0) break;
    bytes->append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace

// The walk refuses a folder (EISDIR) and, before opening it, any other file
// that is not regular; the open checks it is the file the walk looked at.
int open_regular_for_reading(const std::string& path) {
  std::optional<opened_name> file = open_through_walk(path, kReadFlags, 0, file_kinds::regular);
  return file ? file->fd.release() : -1;
}

std::optional<std::string> read_whole_file(const std::string& path) { return read_all(open_regular_for_reading(path)); }

std::optional<std::string> read_named_file(const std::string& path) {
  return read_all(regular_or_refused(unique_fd(::open(path.c_str(), kReadFlags))));
}

}  // namespace pb
