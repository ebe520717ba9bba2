#include "platform/pb/profile.h"

#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/pb/pbstring.h"
#include "platform/pb/read_file.h"
#include "platform/pb/replace_file.h"

namespace pb {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct ini_text {
  std::string byte_order_mark;     // kept in front of the first line on write
  std::vector<std::string> lines;  // without line endings
  std::string eol = "\n";
};

std::string trim_blanks(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

// What identifies one state of a file: any change of its content, its
// owner or mode, or its replacement by another file changes the stamp.
struct file_stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
  bool operator==(const file_stamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

file_stamp stamp_of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

enum class read_status { ok, missing, failed };

struct file_read {
  read_status status = read_status::failed;
  std::string content;
  // Set when the stamp is certain to change with any later change of the
  // file, so that the content may be kept and reused while it stays.
  std::optional<file_stamp> stamp;
};

// Local file systems, whose stat answers come from the file itself (a
// network file system may answer stat from an older copy).
bool stat_is_authoritative(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
    case 0x794C7630UL:  // overlayfs
      return true;
    default:
      return false;
  }
}

// True when a change made from now on cannot carry the stamp's times: the
// last change lies further back than the file system's time resolution
// (whole seconds where the stamps show no fraction, else a clock tick).
bool stamp_settled(const file_stamp& stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const bool whole_seconds = stamp.mtime.tv_nsec == 0 && stamp.ctime.tv_nsec == 0;
  const int64_t margin_ns = whole_seconds ? 2'000'000'000LL : 100'000'000LL;
  auto ns = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; };
  return ns(stamp.ctime) + margin_ns <= ns(now) && ns(stamp.mtime) + margin_ns <= ns(now);
}

// The whole file. A file that does not exist is missing; one that exists
// but cannot be read has failed (and must not be written over), and so has
// one that is not a regular file: a FIFO or a terminal is never waited for.
file_read read_file(const std::string& file) {
  file_read result;
  const int fd = open_regular_for_reading(file);
  if (fd < 0) {
    result.status = (errno == ENOENT || errno == ENOTDIR) ? read_status::missing : read_status::failed;
    return result;
  }
  struct stat before {};
  struct stat after {};
  bool ok = ::fstat(fd, &before) == 0;
  char buffer[8192];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      result.content.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
    }
  }
  ok = ok && ::fstat(fd, &after) == 0;
  if (ok && stamp_of(before) == stamp_of(after) && stamp_settled(stamp_of(after)) && stat_is_authoritative(fd)) {
    result.stamp = stamp_of(after);
  }
  ::close(fd);
  result.status = ok ? read_status::ok : read_status::failed;
  if (!ok) result.content.clear();
  return result;
}

ini_text split_lines(std::string_view content) {
  ini_text ini;
  if (content.starts_with(kUtf8ByteOrderMark)) {
    ini.byte_order_mark = kUtf8ByteOrderMark;
    content.remove_prefix(kUtf8ByteOrderMark.size());
  }
  if (content.find("\r\n") != std::string::npos) ini.eol = "\r\n";
  std::istringstream in{std::string(content)};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines.push_back(line);
  }
  return ini;
}

// The name of a "[name]" line, or nullopt for other lines.
std::optional<std::string> section_name(const std::string& line) {
  std::string t = trim_blanks(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return trim_blanks(std::string_view(t).substr(1, close - 1));
}

struct key_line {
  std::string key;
  std::string value;
};

// The key and value of a "key=value" line, or nullopt for other lines.
std::optional<key_line> parse_key_line(const std::string& line) {
  std::string t = trim_blanks(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return key_line{trim_blanks(std::string_view(t).substr(0, eq)), trim_blanks(std::string_view(t).substr(eq + 1))};
}

// Line index range [begin, end) of the body of the first section with the
// given name; nullopt when there is none.
std::optional<std::pair<size_t, size_t>> find_section(const ini_text& ini, const std::string& section) {
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    auto name = section_name(ini.lines[i]);
    if (!name || !equal_ignoring_case(*name, section)) continue;
    size_t end = i + 1;
    while (end < ini.lines.size() && !section_name(ini.lines[end])) ++end;
    return std::make_pair(i + 1, end);
  }
  return std::nullopt;
}

std::optional<size_t> find_key(const ini_text& ini, std::pair<size_t, size_t> body, const std::string& key) {
  for (size_t i = body.first; i < body.second; ++i) {
    auto kv = parse_key_line(ini.lines[i]);
    if (kv && equal_ignoring_case(kv->key, key)) return i;
  }
  return std::nullopt;
}

// Files read before, kept while their stamp stays the same (settings are
// read again at every receipt line). A write through SetProfileString
// drops the file's entry.
class ini_cache {
 public:
  std::shared_ptr<const ini_text> load(const std::string& file) {
    if (auto kept = find(file)) {
      struct stat st {};
      if (::stat(file.c_str(), &st) == 0 && kept->stamp == stamp_of(st)) return kept->ini;
    }
    file_read read = read_file(file);
    std::lock_guard lock(mutex_);
    entries_.erase(file);
    if (read.status != read_status::ok) return nullptr;
    auto ini = std::make_shared<const ini_text>(split_lines(read.content));
    if (read.stamp) {
      if (entries_.size() >= kMaxFiles) entries_.clear();
      entries_[file] = entry{*read.stamp, ini};
    }
    return ini;
  }

  void forget(const std::string& file) {
    std::lock_guard lock(mutex_);
    entries_.erase(file);
  }

 private:
  static constexpr size_t kMaxFiles = 16;
  struct entry {
    file_stamp stamp;
    std::shared_ptr<const ini_text> ini;
  };

  std::optional<entry> find(const std::string& file) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(file);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }

  std::mutex mutex_;
  std::map<std::string, entry> entries_;
};

ini_cache& cache() {
  static ini_cache instance;
  return instance;
}

// A value in one pair of matching single or double quotes loses them.
std::string without_quotes(std::string value) {
  if (value.size() < 2) return value;
  const char first = value.front();
  if ((first != '"' && first != '\'') || value.back() != first) return value;
  return value.substr(1, value.size() - 2);
}

std::optional<std::string> lookup(const std::string& file, const std::string& section, const std::string& key) {
  auto ini = cache().load(file);
  if (!ini) return std::nullopt;
  auto body = find_section(*ini, section);
  if (!body) return std::nullopt;
  auto at = find_key(*ini, *body, key);
  if (!at) return std::nullopt;
  return without_quotes(parse_key_line(ini->lines[*at])->value);
}

// The line after the last non-blank line of the section body.
size_t insertion_point(const ini_text& ini, std::pair<size_t, size_t> body) {
  size_t at = body.second;
  while (at > body.first && trim_blanks(ini.lines[at - 1]).empty()) --at;
  return at;
}

void set_value(ini_text& ini, const std::string& section, const std::string& key, const std::string& value) {
  auto body = find_section(ini, section);
  if (!body) {
    ini.lines.push_back("[" + section + "]");
    ini.lines.push_back(key + "=" + value);
    return;
  }
  if (auto at = find_key(ini, *body, key)) {
    ini.lines[*at] = parse_key_line(ini.lines[*at])->key + "=" + value;
    return;
  }
  auto at = static_cast<std::ptrdiff_t>(insertion_point(ini, *body));
  ini.lines.insert(ini.lines.begin() + at, key + "=" + value);
}

std::string join_lines(const ini_text& ini) {
  std::string out = ini.byte_order_mark;
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    out += ini.lines[i];
    out += ini.eol;
  }
  return out;
}

}  // namespace

std::string ProfileString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& def) {
  return lookup(file, section, key).value_or(def);
}

int32_t ProfileInt(const std::string& file, const std::string& section, const std::string& key, int32_t def) {
  auto value = lookup(file, section, key);
  if (!value || !IsNumber(*value) || value->find('.') != std::string::npos) return def;
  return Long(*value);
}

int32_t SetProfileString(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& value) {
  file_read read = read_file(file);
  // A file that exists but cannot be read is left alone: writing it would
  // lose every other line.
  if (read.status == read_status::failed) return -1;
  ini_text ini = split_lines(read.content);
  set_value(ini, section, key, value);
  // A failed write leaves the settings file as it was, unless its folder
  // refuses a new file and it had to be rewritten in place.
  const bool written = replace_file(file, join_lines(ini));
  const int error = errno;
  cache().forget(file);
  errno = error;
  return written ? 1 : -1;
}

}  // namespace pb
