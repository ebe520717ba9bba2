/*
 * Keeps the rows of a datastore as vectors of items, addressed by 1-based row and column numbers
 * that are checked against the bound definition. The name-taking overloads resolve a column
 * through ColumnNumber, whose 0 for an unknown name is then refused by the numbered path.
 * Rebinding always clears the rows, and new rows are built with one item per column, so each row
 * matches the current definition. ImportFile reads through dbase::read_table and adopts the
 * table's field layout before appending rows; SaveAs hands columns and rows to dbase::write_table.
 */
#include "platform/pb/datastore.h"

#include <algorithm>

#include "platform/pb/dbase.h"
#include "platform/pb/pbstring.h"

namespace pb {
namespace {

// The suffix is compared ignoring case, so "a.DBF" passes; a name shorter than four bytes cannot
// hold the suffix.
bool ends_with_dbf(const std::string& filename) {
  if (filename.size() < 4) return false;
  return equal_ignoring_case(filename.substr(filename.size() - 4), ".dbf");
}

// A null item fits any column; otherwise text needs a text column, and every other kind takes only
// numbers.
bool fits_column(const column_def& column, const item& value) {
  if (item_is_null(value)) return true;
  if (column.kind == column_kind::text) return std::holds_alternative<std::string>(value);
  return std::holds_alternative<double>(value);
}

// ImportFile calls this only for a status other than ok, so ok and any value outside the enum fall
// through to import_no_rows.
int32_t import_code(dbase::read_status status) {
  switch (status) {
    case dbase::read_status::missing: return import_open_failed;
    case dbase::read_status::empty: return import_empty_file;
    case dbase::read_status::unreadable: return import_bad_input;
    case dbase::read_status::ok: break;
  }
  return import_no_rows;
}

}  // namespace

datastore::datastore(const std::string& dataobject) { SetDataObject(dataobject); }

// The rows are dropped first because they were sized for the old columns. An unknown name still
// becomes DataObject(), but the empty definition makes InsertRow, Reset, ImportFile and SaveAs
// fail.
int32_t datastore::SetDataObject(const std::string& dataobject) {
  rows_.clear();
  dataobject_ = dataobject;
  const dw_definition* found = find_dw_definition(dataobject);
  definition_ = found ? *found : dw_definition{};
  return found ? 1 : -1;
}

void datastore::bind_definition(dw_definition definition) {
  rows_.clear();
  dataobject_ = definition.name;
  definition_ = std::move(definition);
}

int32_t datastore::RowCount() const { return static_cast<int32_t>(rows_.size()); }

bool datastore::valid_row(int32_t row) const { return row >= 1 && row <= RowCount(); }

bool datastore::valid_column(int16_t column) const {
  return column >= 1 && static_cast<size_t>(column) <= definition_.columns.size();
}

// Linear scan; the first name that matches ignoring case wins, so the third column gives 3.
int16_t datastore::ColumnNumber(const std::string& column) const {
  for (size_t i = 0; i < definition_.columns.size(); ++i) {
    if (equal_ignoring_case(definition_.columns[i].name, column)) return static_cast<int16_t>(i + 1);
  }
  return 0;
}

int32_t datastore::InsertRow(int32_t row) {
  // Only 0 appends: with 3 rows, InsertRow(4) is refused, while InsertRow(3) puts the new row
  // before the old third one and returns 3.
  if (definition_.columns.empty()) return -1;
  if (row < 0 || row > RowCount()) return -1;
  std::vector<item> empty_row(definition_.columns.size());
  if (row == 0) {
    rows_.push_back(std::move(empty_row));
    return RowCount();
  }
  rows_.insert(rows_.begin() + (row - 1), std::move(empty_row));
  return row;
}

int32_t datastore::DeleteRow(int32_t row) {
  if (!valid_row(row)) return -1;
  rows_.erase(rows_.begin() + (row - 1));
  return 1;
}

// The result tells whether a definition is bound; the rows are dropped either way.
int32_t datastore::Reset() {
  rows_.clear();
  return definition_.columns.empty() ? -1 : 1;
}

int32_t datastore::SetItem(int32_t row, int16_t column, const item& value) {
  if (!valid_row(row) || !valid_column(column)) return -1;
  // The index is safe here only because valid_column was checked first.
  if (!fits_column(definition_.columns[column - 1], value)) return -1;
  rows_[row - 1][column - 1] = value;
  return 1;
}

// An unknown name becomes column 0, which valid_column refuses, so the result is -1.
int32_t datastore::SetItem(int32_t row, const std::string& column, const item& value) {
  return SetItem(row, ColumnNumber(column), value);
}

int32_t datastore::SetItem(int32_t row, const std::string& column, const std::string& value) {
  return SetItem(row, column, item{value});
}

int32_t datastore::SetItem(int32_t row, const std::string& column, const char* value) {
  // A null pointer is stored as empty text, not as a null item.
  return SetItem(row, column, item{std::string(value ? value : "")});
}

int32_t datastore::SetItem(int32_t row, const std::string& column, double value) {
  return SetItem(row, column, item{value});
}

item datastore::GetItem(int32_t row, int16_t column) const {
  if (!valid_row(row) || !valid_column(column)) return item{};
  return rows_[row - 1][column - 1];
}

std::optional<std::string> datastore::GetItemString(int32_t row, int16_t column) const {
  item value = GetItem(row, column);
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

std::optional<std::string> datastore::GetItemString(int32_t row, const std::string& column) const {
  return GetItemString(row, ColumnNumber(column));
}

std::optional<double> datastore::GetItemDecimal(int32_t row, const std::string& column) const {
  item value = GetItem(row, ColumnNumber(column));
  if (auto* number = std::get_if<double>(&value)) return *number;
  return std::nullopt;
}

std::optional<double> datastore::GetItemNumber(int32_t row, const std::string& column) const {
  return GetItemDecimal(row, column);
}

int32_t datastore::FindEqual(const std::vector<column_match>& matches, int32_t start,
                             int32_t end) const {
  // Every name is resolved before the scan, so an unknown column gives -1 even when no row is in
  // range. With no conditions, the first row in range matches.
  std::vector<int16_t> columns;
  for (const column_match& match : matches) {
    int16_t number = ColumnNumber(match.column);
    if (number == 0) return -1;
    columns.push_back(number);
  }
  int32_t last = std::min(end, RowCount());
  // A start below 1 is raised to 1: start 0 and end 100 over 5 rows scans rows 1 to 5.
  for (int32_t row = std::max(start, 1); row <= last; ++row) {
    bool all_equal = true;
    for (size_t i = 0; i < matches.size() && all_equal; ++i) {
      all_equal = rows_[row - 1][columns[i] - 1] == matches[i].value;
    }
    if (all_equal) return row;
  }
  return 0;
}

int32_t datastore::ImportFile(const std::string& filename) {
  // A missing definition is reported before a wrong suffix.
  if (definition_.columns.empty()) return import_no_dataobject;
  if (!ends_with_dbf(filename)) return import_bad_suffix;
  dbase::read_result read = dbase::read_table(filename, definition_.columns);
  if (read.status != dbase::read_status::ok) return import_code(read.status);
  // The layout is adopted even when the table turns out to hold no row.
  definition_.columns = dbase::columns_in_layout(std::move(definition_.columns), read.fields);
  if (read.records.empty()) return import_no_rows;
  for (auto& record : read.records) rows_.push_back(std::move(record));
  // Moving the records out leaves the vector's size unchanged, so this is still the number
  // appended.
  return static_cast<int32_t>(read.records.size());
}

int32_t datastore::SaveAs(const std::string& filename, saveas_type type) const {
  if (type != saveas_type::dbase3 || definition_.columns.empty()) return -1;
  return dbase::write_table(filename, definition_.columns, rows_) ? 1 : -1;
}

}  // namespace pb
