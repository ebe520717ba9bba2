#include "platform/win32/whole_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/pb/fd_write.h"

namespace win32 {
namespace {

// Whether the file ends inside a line: the stump of a line cut short.
bool ends_inside_a_line(int fd, off_t size) {
  char last = '\n';
  return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

// Takes back the `written` bytes just added, while the file still ends with
// them. With O_APPEND the file offset is where they end, wherever another
// writer's line put them.
bool take_back(int fd, std::size_t written) {
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  struct stat now {};
  if (written == 0 || end < 0 || ::fstat(fd, &now) != 0 || now.st_size != end) return false;
  return ::ftruncate(fd, end - static_cast<off_t>(written)) == 0;
}

}  // namespace

void add_whole_line(int fd, off_t size, std::string_view line, bool holds_lock) {
  std::string after_stump;
  if (ends_inside_a_line(fd, size)) {
    after_stump.assign(line.size() + 1, '\n');  // a line break, then the line
    line.copy(after_stump.data() + 1, line.size());
    line = after_stump;
  }
  std::size_t written = 0;
  // A regular file cannot raise SIGPIPE.
  if (pb::write_all(fd, line, written, pb::sigpipe_risk::none) || !holds_lock) return;
  take_back(fd, written);
}

}  // namespace win32
