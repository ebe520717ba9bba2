#include "utils/text_file_convert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>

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
  // Closes now and tells whether the close succeeded.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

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

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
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

// The process's file creation mask, read without changing it: setting it
// and back would let another thread of the host create files unmasked in
// between.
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

// The mode a newly created file gets, or the one the replaced file had.
mode_t mode_for(const std::string& dst) {
  struct stat st {};
  if (::stat(dst.c_str(), &st) == 0) return st.st_mode & 07777;
  return 0666 & ~process_umask();
}

bool replace_with(const std::string& dst, std::string_view content) {
  std::string temp = dst + ".XXXXXX";
  FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return false;
  bool ok = ::fchmod(fd.get(), mode_for(dst)) == 0 && write_all(fd.get(), content);
  ok = fd.close() && ok;
  ok = ok && ::rename(temp.c_str(), dst.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

bool convert_file_to_traditional(const std::string& src, const std::string& dst) {
  std::optional<std::string> source = read_whole(src);
  if (!source) return false;
  return replace_with(dst, converted_text(*source));
}

}  // namespace qdutils
