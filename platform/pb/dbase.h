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
  missing,     // no file of that name, or a folder on the way to it is missing
  empty,       // the file exists and holds no byte
  unreadable,  // the file exists but cannot be opened or read, is refused by
               // the walk's rule, is no regular file, or is not a dBASE table
};

// A field as the table's header declares it.
struct field_layout {
  std::string name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

struct read_result {
  read_status status = read_status::missing;
  std::vector<std::vector<item>> records;  // items by field position
  std::vector<field_layout> fields;        // the table's fields (status ok)
};

// Reads every record of the program's own table: its bytes are read as
// read_whole_file reads them (through the walk and under its rule, never
// waiting on a FIFO or a device) and parsed in memory, so that the table read
// is the one a write would replace. Field i of the file fills column i of
// `columns`; text columns get the field's text without the padding blanks (an
// empty field is the empty text), number columns its value (null when blank).
// Fields beyond the columns are ignored, columns beyond the fields stay null.
// The field descriptors may end before the header does (some programs leave
// room behind them).
read_result read_table(const std::string& path, const std::vector<column_def>& columns);

// The columns as the table that was read lays them out: column i takes the
// name, type, width and decimals of field i where both hold text ('C') or
// both hold numbers ('N', 'F'), so that writing the rows back keeps the
// table's own layout. Other columns stay as they are.
std::vector<column_def> columns_in_layout(std::vector<column_def> columns, const std::vector<field_layout>& fields);

// True when the number can be written into the column's field: with the
// field's decimals, or with fewer where only that makes it fit its width.
bool number_fits(double value, const column_def& column);

// The text a text column gives back after a write and a read: cut to the
// column's width (never inside a two-byte character), without the blanks
// around it.
std::string stored_text(const std::string& text, const column_def& column);

// Writes the records as a new dBASE III table, built and checked in memory
// (no file is made for it anywhere, so a writer killed meanwhile leaves
// nothing behind), and puts it in the place of `path` through replace_file
// (nothing is written through a name in the table's folder); on any failure
// the file at `path` is left untouched, and errno tells why (EINVAL for a
// field the table format cannot hold). A read-only table is not
// replaced. The new table takes its owner and mode from the old one as
// replace_file tells (a regular table with one name keeps its mode, and its
// owner and group where the process may set them). A table reached through
// a link is written to the link's target. A number that does not fit its
// field (see number_fits) is written blank, so one odd value never keeps
// the rest from being written.
bool write_table(const std::string& path, const std::vector<column_def>& columns,
                 const std::vector<std::vector<item>>& records);

// Milliseconds table_lock waits for a lock that another holds.
inline constexpr uint32_t lock_wait_ms = 2000;

// An exclusive lock on a table, held by every process that counts into it
// from reading to writing: flock on the file ".lck" added to the name the
// table's links lead to (see resolve_links), so that processes reaching one
// table through different links hold one lock. A new lock file gets the
// table's mode and group, so that only those who may write the table can
// hold it. Waits (on the program's clock) at most `wait_ms` for a lock held
// elsewhere; locked() is false when the lock could not be had, busy() tells
// that it was held elsewhere all that time, error() why the lock file could
// not be opened (an errno value; 0 when it was), and failure() in words
// which file that was (the table, whose name the walk refused, or its lock
// file), whose it is and why.
class table_lock {
 public:
  explicit table_lock(const std::string& path, uint32_t wait_ms = lock_wait_ms);
  ~table_lock();
  table_lock(const table_lock&) = delete;
  table_lock& operator=(const table_lock&) = delete;
  bool locked() const { return fd_ >= 0; }
  bool busy() const { return busy_; }
  int error() const { return error_; }
  const std::string& failure() const { return failure_; }

 private:
  void fail(const std::string& what, const std::string& name);

  int fd_ = -1;
  bool busy_ = false;
  int error_ = 0;
  std::string failure_;
};

}  // namespace pb::dbase
