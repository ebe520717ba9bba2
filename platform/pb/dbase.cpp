#include "platform/pb/dbase.h"

#include <fcntl.h>
#include <shapefil.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/pb/pbstring.h"

namespace pb::dbase {
namespace {

// Language driver id of code page 936 in the table header.
constexpr const char* kCodePage936 = "LDID/77";
constexpr unsigned char kHeaderEnd = 0x0D;

struct dbf_closer {
  void operator()(DBFInfo* handle) const {
    if (handle) DBFClose(handle);
  }
};
using dbf_ptr = std::unique_ptr<DBFInfo, dbf_closer>;

uint32_t little_endian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// True when the file's header is that of a whole dBASE table: header length
// and record length that fit the file, and the descriptor terminator in place.
bool header_is_sound(const std::string& path, uintmax_t file_size) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[32];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  uint32_t records = little_endian(header + 4, 4);
  uint32_t header_length = little_endian(header + 8, 2);
  uint32_t record_length = little_endian(header + 10, 2);
  if (header_length < 33 || record_length < 1) return false;
  if (file_size < header_length + uintmax_t{records} * record_length) return false;
  in.seekg(header_length - 1);
  char end = 0;
  if (!in.get(end)) return false;
  return static_cast<unsigned char>(end) == kHeaderEnd;
}

item read_field(DBFHandle dbf, int record, int field, const column_def& column) {
  if (column.kind == column_kind::text) {
    const char* text = DBFReadStringAttribute(dbf, record, field);
    return item{std::string(text ? text : "")};
  }
  if (DBFIsAttributeNULL(dbf, record, field)) return item{};
  return item{DBFReadDoubleAttribute(dbf, record, field)};
}

std::vector<item> read_record(DBFHandle dbf, int record, const std::vector<column_def>& columns) {
  std::vector<item> row(columns.size());
  int fields = std::min<int>(DBFGetFieldCount(dbf), static_cast<int>(columns.size()));
  for (int field = 0; field < fields; ++field) row[field] = read_field(dbf, record, field, columns[field]);
  return row;
}

// Cuts a text to `width` bytes without splitting a two-byte character.
std::string fit_width(const std::string& text, size_t width) { return text.substr(0, fitting_length(text, width)); }

bool add_fields(DBFHandle dbf, const std::vector<column_def>& columns) {
  for (const column_def& column : columns) {
    DBFFieldType type = column.kind == column_kind::text ? FTString
                        : column.decimals > 0            ? FTDouble
                                                         : FTInteger;
    std::string name = dbase_field_name(column);
    if (DBFAddField(dbf, name.c_str(), type, column.width, column.decimals) < 0) return false;
  }
  return true;
}

bool write_field(DBFHandle dbf, int record, int field, const column_def& column, const item& value) {
  if (auto* text = std::get_if<std::string>(&value)) {
    std::string fitted = fit_width(*text, column.width);
    return DBFWriteStringAttribute(dbf, record, field, fitted.c_str()) != 0;
  }
  if (auto* number = std::get_if<double>(&value)) {
    return DBFWriteDoubleAttribute(dbf, record, field, *number) != 0;
  }
  if (column.kind == column_kind::text) return DBFWriteStringAttribute(dbf, record, field, "") != 0;
  return DBFWriteNULLAttribute(dbf, record, field) != 0;
}

bool write_records(DBFHandle dbf, const std::vector<column_def>& columns,
                   const std::vector<std::vector<item>>& records) {
  for (size_t r = 0; r < records.size(); ++r) {
    for (size_t c = 0; c < columns.size(); ++c) {
      const item value = c < records[r].size() ? records[r][c] : item{};
      if (!write_field(dbf, static_cast<int>(r), static_cast<int>(c), columns[c], value)) return false;
    }
  }
  return true;
}

bool sync_file(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

void sync_directory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A name beside the target that ends in ".dbf", as shapelib requires.
std::filesystem::path temporary_beside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                     std::to_string(counter++) + ".tmp.dbf";
  return target.parent_path() / name;
}

bool written_whole(const std::string& path, size_t expected_records, size_t expected_fields) {
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(path, error);
  if (error || !header_is_sound(path, size)) return false;
  dbf_ptr dbf(DBFOpen(path.c_str(), "rb"));
  return dbf && DBFGetRecordCount(dbf.get()) == static_cast<int>(expected_records) &&
         DBFGetFieldCount(dbf.get()) == static_cast<int>(expected_fields);
}

// A read-only table stays read-only: it is not replaced. A writable one
// passes its permissions on to the new file.
bool may_replace(const std::string& path, const std::string& temporary) {
  struct stat old_file {};
  if (::stat(path.c_str(), &old_file) != 0) return errno == ENOENT;
  if (::access(path.c_str(), W_OK) != 0) return false;
  return ::chmod(temporary.c_str(), old_file.st_mode & 07777) == 0;
}

bool create_table(const std::string& path, const std::vector<column_def>& columns,
                  const std::vector<std::vector<item>>& records) {
  dbf_ptr dbf(DBFCreateEx(path.c_str(), kCodePage936));
  if (!dbf) return false;
  return add_fields(dbf.get(), columns) && write_records(dbf.get(), columns, records);
}

}  // namespace

std::string stored_text(const std::string& text, const column_def& column) {
  return Trim(fit_width(text, column.width));
}

read_result read_table(const std::string& path, const std::vector<column_def>& columns) {
  read_result result;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return result;
  uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    result.status = read_status::unreadable;
    return result;
  }
  if (size == 0) {
    result.status = read_status::empty;
    return result;
  }
  result.status = read_status::unreadable;
  if (!header_is_sound(path, size)) return result;
  dbf_ptr dbf(DBFOpen(path.c_str(), "rb"));
  if (!dbf) return result;
  int count = DBFGetRecordCount(dbf.get());
  for (int record = 0; record < count; ++record) {
    if (DBFIsRecordDeleted(dbf.get(), record)) continue;
    result.records.push_back(read_record(dbf.get(), record, columns));
  }
  result.status = read_status::ok;
  return result;
}

bool write_table(const std::string& path, const std::vector<column_def>& columns,
                 const std::vector<std::vector<item>>& records) {
  if (columns.empty()) return false;
  std::filesystem::path target(path);
  std::string temporary = temporary_beside(target).string();
  bool ok = create_table(temporary, columns, records) &&
            written_whole(temporary, records.size(), columns.size()) && sync_file(temporary) &&
            may_replace(path, temporary) &&
            std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  sync_directory(target.parent_path());
  return true;
}

table_lock::table_lock(const std::string& path) {
  fd_ = ::open((path + ".lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return;
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) return;
  ::close(fd_);
  fd_ = -1;
}

table_lock::~table_lock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace pb::dbase
