#include "platform/pb/dbase.h"

#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/pb/dbase_memory_file.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/read_file.h"
#include "platform/pb/replace_file.h"
#include "platform/pb/resolve_links.h"

namespace pb::dbase {
namespace {

// Language driver id of code page 936 in the table header.
constexpr const char* kCodePage936 = "LDID/77";
constexpr unsigned char kHeaderEnd = 0x0D;
constexpr size_t kHeaderSize = 32;
// The table's name in the memory folder it is built or read in.
constexpr const char* kTableLeaf = "table.dbf";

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

// True when the table's header is that of a whole dBASE table: header length
// and record length that fit its bytes, and the descriptor terminator in the
// header right after a field descriptor (the header may go on behind it).
bool header_is_sound(std::string_view table) {
  if (table.size() < kHeaderSize) return false;
  const auto* header = reinterpret_cast<const unsigned char*>(table.data());
  uint32_t records = little_endian(header + 4, 4);
  uint32_t header_length = little_endian(header + 8, 2);
  uint32_t record_length = little_endian(header + 10, 2);
  if (header_length < kHeaderSize + 1 || record_length < 1) return false;
  if (table.size() < header_length + uintmax_t{records} * record_length) return false;
  for (size_t at = kHeaderSize; at < header_length; at += kHeaderSize) {
    if (header[at] == kHeaderEnd) return true;
  }
  return false;
}

// The table of these bytes, opened by shapelib from memory.
dbf_ptr open_in_memory(std::string table) {
  memory_folder folder;
  folder.put(kTableLeaf, std::move(table));
  SAHooks hooks = memory_hooks();
  return dbf_ptr(DBFOpenLL(folder.path(kTableLeaf).c_str(), "rb", &hooks));
}

std::vector<field_layout> fields_of(DBFHandle dbf) {
  std::vector<field_layout> fields(static_cast<size_t>(std::max(DBFGetFieldCount(dbf), 0)));
  for (size_t i = 0; i < fields.size(); ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = "";
    const int field = static_cast<int>(i);
    DBFGetFieldInfo(dbf, field, name, &fields[i].width, &fields[i].decimals);
    fields[i].name = name;
    fields[i].type = DBFGetNativeFieldType(dbf, field);
  }
  return fields;
}

bool same_kind(const column_def& column, char field_type) {
  if (column.kind == column_kind::text) return field_type == 'C';
  return field_type == 'N' || field_type == 'F';
}

// The number as its field holds it: right-aligned in the field's width, with
// the field's decimals or as few fewer as make it fit; none when even no
// decimals do.
std::optional<std::string> number_text(double value, const column_def& column) {
  if (!std::isfinite(value)) return std::nullopt;
  for (int decimals = column.decimals; decimals >= 0; --decimals) {
    const int length = std::snprintf(nullptr, 0, "%*.*f", int{column.width}, decimals, value);
    if (length < 0 || length > column.width) continue;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%*.*f", int{column.width}, decimals, value);
    text.pop_back();
    return text;
  }
  return std::nullopt;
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
    const char type = column.dbase_type != 0 ? column.dbase_type : column.kind == column_kind::text ? 'C' : 'N';
    const int decimals = column.kind == column_kind::text ? 0 : column.decimals;
    std::string name = dbase_field_name(column);
    if (DBFAddNativeFieldType(dbf, name.c_str(), type, column.width, decimals) < 0) return false;
  }
  return true;
}

bool write_field(DBFHandle dbf, int record, int field, const column_def& column, const item& value) {
  if (auto* text = std::get_if<std::string>(&value)) {
    std::string fitted = fit_width(*text, column.width);
    return DBFWriteStringAttribute(dbf, record, field, fitted.c_str()) != 0;
  }
  if (auto* number = std::get_if<double>(&value)) {
    std::optional<std::string> text = number_text(*number, column);
    if (!text) return DBFWriteNULLAttribute(dbf, record, field) != 0;
    return DBFWriteAttributeDirectly(dbf, record, field, text->data()) != 0;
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

// True when the table's bytes hold a whole table of that many records and
// fields.
bool written_whole(const std::string& table, size_t expected_records, size_t expected_fields) {
  if (!header_is_sound(table)) return false;
  dbf_ptr dbf = open_in_memory(table);
  return dbf && DBFGetRecordCount(dbf.get()) == static_cast<int>(expected_records) &&
         DBFGetFieldCount(dbf.get()) == static_cast<int>(expected_fields);
}

// A read-only table stays read-only: it is not replaced. The table is the
// file the walk finds; a name the walk refuses is refused here too.
bool may_replace(const std::string& path) {
  const std::optional<walked_name> table = resolve_links(path);
  if (!table) return errno == ENOENT;
  return !table->found || ::faccessat(table->folder.get(), table->leaf.c_str(), W_OK, AT_EACCESS) == 0;
}

bool create_table(const std::string& path, SAHooks& hooks, const std::vector<column_def>& columns,
                  const std::vector<std::vector<item>>& records) {
  dbf_ptr dbf(DBFCreateLL(path.c_str(), kCodePage936, &hooks));
  if (!dbf) return false;
  return add_fields(dbf.get(), columns) && write_records(dbf.get(), columns, records);
}

// The bytes of the table, built in memory: no file on disk holds any part of
// it before it is whole, so a writer killed while it builds leaves nothing.
std::optional<std::string> built_table(const std::vector<column_def>& columns,
                                       const std::vector<std::vector<item>>& records) {
  memory_folder folder;
  SAHooks hooks = memory_hooks();
  if (!create_table(folder.path(kTableLeaf), hooks, columns, records)) return std::nullopt;
  std::optional<std::string> table = folder.bytes(kTableLeaf);
  if (!table || !written_whole(*table, records.size(), columns.size())) return std::nullopt;
  return table;
}

}  // namespace

std::vector<column_def> columns_in_layout(std::vector<column_def> columns, const std::vector<field_layout>& fields) {
  const size_t shared = std::min(columns.size(), fields.size());
  for (size_t i = 0; i < shared; ++i) {
    const field_layout& field = fields[i];
    column_def& column = columns[i];
    if (!same_kind(column, field.type) || field.width < 1 || field.width > 255) continue;
    column.width = static_cast<uint8_t>(field.width);
    column.decimals = column.kind == column_kind::text ? 0 : static_cast<uint8_t>(std::clamp(field.decimals, 0, 255));
    column.dbase_name = field.name;
    column.dbase_type = field.type;
  }
  return columns;
}

bool number_fits(double value, const column_def& column) { return number_text(value, column).has_value(); }

std::string stored_text(const std::string& text, const column_def& column) {
  return Trim(fit_width(text, column.width));
}

read_result read_table(const std::string& path, const std::vector<column_def>& columns) {
  read_result result;
  std::optional<std::string> table = read_whole_file(path);
  if (!table) {
    if (errno != ENOENT && errno != ENOTDIR) result.status = read_status::unreadable;
    return result;
  }
  if (table->empty()) {
    result.status = read_status::empty;
    return result;
  }
  result.status = read_status::unreadable;
  if (!header_is_sound(*table)) return result;
  dbf_ptr dbf = open_in_memory(std::move(*table));
  if (!dbf) return result;
  result.fields = fields_of(dbf.get());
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
  if (columns.empty()) {
    errno = EINVAL;
    return false;
  }
  if (!may_replace(path)) return false;
  errno = 0;
  std::optional<std::string> table = built_table(columns, records);
  if (!table) {
    if (errno != ENOMEM) errno = EINVAL;  // a field shapelib refuses
    return false;
  }
  return replace_file(path, *table);
}

}  // namespace pb::dbase
