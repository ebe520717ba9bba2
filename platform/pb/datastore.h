#pragma once
// DataStore: a row buffer bound to a data window definition. Columns come
// from the definition named by the DataObject; rows hold one item per column.
// Rows and columns are numbered from 1 as in the runtime. Items are null,
// text (code page 936 bytes) or numbers; a text column keeps text, a number
// column keeps numbers.
//
// ImportFile reads a dBASE III table (".dbf"), matching its fields to the
// columns by position; the columns take the table's field layout (names,
// types, widths, decimals) where the kinds agree, so that a table written by
// another program is written back as it was laid out. SaveAs writes every row
// as a dBASE III table, by way of a new file that is renamed over the old one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pb/dw_definition.h"
#include "platform/pb/item.h"

namespace pb {

enum class saveas_type { dbase3 };

// Results of ImportFile below 1.
inline constexpr int32_t import_no_rows = -1;       // the file holds no row
inline constexpr int32_t import_empty_file = -2;    // the file is empty (0 bytes)
inline constexpr int32_t import_no_dataobject = -3; // no definition bound
inline constexpr int32_t import_bad_input = -4;     // not a readable table
inline constexpr int32_t import_open_failed = -5;   // missing or cannot be opened
inline constexpr int32_t import_bad_suffix = -8;    // not a ".dbf" file name

// One condition of FindEqual: the column's item equals the value (null
// equals only null; text and numbers compare by value, never by a parsed
// expression).
struct column_match {
  std::string column;
  item value;
};

class datastore {
 public:
  datastore() = default;
  explicit datastore(const std::string& dataobject);

  // Binds the data window definition of that name; drops all rows.
  // 1 when the definition is known, -1 otherwise (the store then has no
  // columns).
  int32_t SetDataObject(const std::string& dataobject);
  // Binds a definition made at run time (a report's own columns), not one
  // registered by name; drops all rows.
  void bind_definition(dw_definition definition);
  const std::string& DataObject() const { return dataobject_; }
  const dw_definition& Definition() const { return definition_; }

  int32_t RowCount() const;
  // Inserts an empty row before `row`; 0 appends after the last row.
  // Returns the new row's number, -1 when `row` is out of range or no
  // definition is bound.
  int32_t InsertRow(int32_t row);
  // 1 on success, -1 when the row does not exist.
  int32_t DeleteRow(int32_t row);
  // Drops every row. 1, or -1 without a definition.
  int32_t Reset();

  // 1 on success, -1 for an unknown row or column or a value of the wrong
  // kind for the column (text into a number column or the reverse).
  int32_t SetItem(int32_t row, const std::string& column, const item& value);
  int32_t SetItem(int32_t row, int16_t column, const item& value);
  int32_t SetItem(int32_t row, const std::string& column, const std::string& value);
  int32_t SetItem(int32_t row, const std::string& column, const char* value);
  int32_t SetItem(int32_t row, const std::string& column, double value);

  // Null for a null item, a missing row or column, or an item of the other
  // kind.
  std::optional<std::string> GetItemString(int32_t row, const std::string& column) const;
  std::optional<std::string> GetItemString(int32_t row, int16_t column) const;
  std::optional<double> GetItemDecimal(int32_t row, const std::string& column) const;
  std::optional<double> GetItemNumber(int32_t row, const std::string& column) const;
  item GetItem(int32_t row, int16_t column) const;

  // First row from `start` to `end` (inclusive, `end` clipped to RowCount)
  // whose items equal every condition; 0 when none, -1 for an unknown column.
  int32_t FindEqual(const std::vector<column_match>& matches, int32_t start, int32_t end) const;

  // Appends the rows of a dBASE III file; the number of rows imported, or one
  // of the import_* codes.
  int32_t ImportFile(const std::string& filename);
  // Writes every row; 1 on success, -1 on failure (the old file is then left
  // as it was).
  int32_t SaveAs(const std::string& filename, saveas_type type) const;

  // 1-based column number of a name (case-insensitive), 0 when unknown.
  int16_t ColumnNumber(const std::string& column) const;

 private:
  bool valid_row(int32_t row) const;
  bool valid_column(int16_t column) const;

  std::string dataobject_;
  dw_definition definition_;
  std::vector<std::vector<item>> rows_;
};

}  // namespace pb
