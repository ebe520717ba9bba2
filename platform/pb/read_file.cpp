#include "platform/pb/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace pb {
namespace {

// errno for an opened file that is not to be read: 0 for a regular file.
int refusal_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

}  // namespace

int open_regular_for_reading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int refusal = refusal_of(fd);
  if (refusal == 0) return fd;
  ::close(fd);
  errno = refusal;
  return -1;
}

std::optional<std::string> read_whole_file(const std::string& path) {
  const int fd = open_regular_for_reading(path);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes(std::in_place);
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bytes.reset();
    if (n <= 0) break;
    bytes->append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace pb
