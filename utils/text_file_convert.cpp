#include "utils/text_file_convert.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/pb/replace_file.h"
#include "utils/text_file_lines.h"
#include "utils/traditional_chinese.h"

namespace qdutils {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> read_whole(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string converted_text(std::string_view source) {
  std::string out;
  out.reserve(source.size() + source.size() / 16);
  for (const std::string& line : split_text_lines(source)) {
    out += to_traditional(line);
    out += "\r\n";
  }
  return out;
}

}  // namespace

bool convert_file_to_traditional(const std::string& src, const std::string& dst) {
  std::optional<std::string> source = read_whole(src);
  if (!source) return false;
  return pb::replace_file(dst, converted_text(*source));
}

}  // namespace qdutils
