#pragma once
// dBASE III tables on disk (through shapelib): read a whole table, write a
// whole table safely, and hold a table exclusively across processes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pb/dw_definition.h"
#include "platform/pb/item.h"

namespace pb::dbase {

enum class read_status {
  ok,          // the table was read (it may hold no record)
  missing,     // no file of that name
  empty,       // the file exists and holds no byte
  unreadable,  // the file exists but cannot be opened or is not a dBASE table
};

struct read_result {
  read_status status = read_status::missing;
  std::vector<std::vector<item>> records;  // items by field position
};

// Reads every record. Field i of the file fills column i of `columns`;
// text columns get the field's text without the padding blanks (an empty
// field is the empty text), number columns its value (null when blank).
// Fields beyond the columns are ignored, columns beyond the fields stay null.
read_result read_table(const std::string& path, const std::vector<column_def>& columns);

// The text a text column gives back after a write and a read: cut to the
// column's width (never inside a two-byte character), without the blanks
// around it.
std::string stored_text(const std::string& text, const column_def& column);

// Writes the records as a new dBASE III table beside `path` and renames it
// over `path`; on any failure the file at `path` is left untouched.
bool write_table(const std::string& path, const std::vector<column_def>& columns,
                 const std::vector<std::vector<item>>& records);

// An exclusive lock on a table, held by every process that counts into it
// from reading to writing: flock on the file `path` + ".lck". Waits for the
// lock; locked() is false when the lock file cannot be created.
class table_lock {
 public:
  explicit table_lock(const std::string& path);
  ~table_lock();
  table_lock(const table_lock&) = delete;
  table_lock& operator=(const table_lock&) = delete;
  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace pb::dbase
