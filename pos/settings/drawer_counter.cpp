#include <cerrno>
#include <cmath>
#include <filesystem>

#include "platform/pb/clock.h"
#include "platform/pb/datastore.h"
#include "platform/pb/dbase.h"
#include "platform/pb/file_problem.h"
#include "platform/pb/pbstring.h"
#include "platform/win32/layer_log.h"
#include "pos/n_func.h"

namespace {

std::string not_counted_line(const std::string& name, const std::string& reason) {
  return "drawer opening not counted in " + name + ": " + reason;
}

// A table or lock file that cannot be used stays so until someone mends it,
// and every opening until then goes uncounted: it is named once per file and
// reason, not at every opening.
void log_refused(const std::string& name, const std::string& reason) {
  win32::log_line_once(not_counted_line(name, reason));
}

// An opening lost while the table and its lock file serve is logged each
// time, so that the log tells how many went uncounted. A lock another program
// holds is contention, not a refusal: the next opening may well be counted,
// and one line for the first would hide all later losses. So is a count its
// field can no longer take: that cashier's day stays, the rest counts on.
void log_lost(const std::string& name, const std::string& reason) {
  win32::log_line(not_counted_line(name, reason));
}

// Why the table was not written, told right after the failed write, while
// errno and the walk's refusal are still those of the write.
void log_not_written(const std::string& file) {
  const pb::file_problem problem = pb::describe_file_problem(file, errno);
  log_refused(problem.name, problem.reason);
}

// A counter file that exists but cannot be read is kept as it is: only a
// missing or empty file, or a table without rows, starts anew.
bool import_allows_counting(int32_t imported, const std::string& file) {
  if (imported >= 1 || imported == pb::import_no_rows || imported == pb::import_empty_file) return true;
  std::error_code error;
  return !std::filesystem::exists(file, error) && !error;
}

// Adds one to the row's count; an empty count stays empty, and so does one
// that is no whole 32-bit number (only a foreign file can hold such a value).
// False when the new count would not fit the file's field: the row is left
// as it is.
bool count_in_row(pb::datastore& data, int32_t row) {
  std::optional<double> stored = data.GetItemDecimal(row, "open_number");
  if (!stored || !std::isfinite(*stored) || std::fabs(*stored) > 2147483647.0) return true;
  const double counted = static_cast<double>(static_cast<int64_t>(*stored) + 1);
  const int16_t column = data.ColumnNumber("open_number");
  if (column < 1 || !pb::dbase::number_fits(counted, data.Definition().columns[column - 1])) return false;
  data.SetItem(row, "open_number", counted);
  return true;
}

void add_first_opening(pb::datastore& data, const std::string& today, const std::string& cashier) {
  int32_t row = data.InsertRow(0);
  if (row < 1) return;
  data.SetItem(row, "oper_date", today);
  data.SetItem(row, "cashier_id", cashier);
  data.SetItem(row, "open_number", 1.0);
  data.SetItem(row, "other1", "");
}

// The row of this day and cashier, compared value by value. The cashier is
// compared in the form the file gives it back (cut to the field's width,
// without padding blanks), so a long or padded id finds its own row again.
int32_t find_today_row(const pb::datastore& data, const std::string& today, const std::string& cashier) {
  const int16_t column = data.ColumnNumber("cashier_id");
  if (column < 1) return 0;
  const std::string stored_cashier = pb::dbase::stored_text(cashier, data.Definition().columns[column - 1]);
  return data.FindEqual({{"oper_date", pb::item{today}}, {"cashier_id", pb::item{stored_cashier}}}, 1,
                        data.RowCount());
}

}  // namespace

// Counts one opening for today and gs_cashierno. The file stays locked from
// reading to writing, so openings counted by several processes at once are
// all kept; the new table replaces the old one only once it is whole and
// keeps the layout the file was read with. A lock held elsewhere is waited
// for a bounded time only: the opening is then not counted, and the log
// says so.
void n_func::of_add_opendrawer_number() {
  const std::string file = gs_opendrawerfile;
  const std::string name = pb::absolute_name(file);
  pb::dbase::table_lock lock(file);
  if (lock.busy()) return log_lost(name, "another program holds its lock");
  if (!lock.locked()) return log_refused(name, lock.failure());

  pb::datastore lds_data("retail_d_opendrawer_number");
  int32_t imported = lds_data.ImportFile(file);
  if (!import_allows_counting(imported, file)) {
    return log_refused(name, "the file cannot be read (import result " + pb::String(imported) + ")");
  }
  const std::string today = pb::String(pb::Today(), "yyyy-mm-dd");
  int32_t row = imported >= 1 ? find_today_row(lds_data, today, gs_cashierno) : 0;
  if (row >= 1) {
    if (!count_in_row(lds_data, row)) return log_lost(name, "the count does not fit its field");
  } else {
    add_first_opening(lds_data, today, gs_cashierno);
  }
  if (lds_data.SaveAs(file, pb::saveas_type::dbase3) != 1) log_not_written(file);
}
