/*
 * Reads and writes named values in pos_sys_parameter through sqlca. Both functions fall back
 * quietly when there is no connection.
 */
#include "decl/globals.h"
#include "platform/pb/transaction.h"
#include "pos/n_func.h"

// Parameters of pos_sys_parameter. Neither function commits: a change stays
// pending in sqlca's transaction until its caller ends it.

std::optional<std::string> n_func::f_get_sysparm(const std::string& as_parameter, const std::string& as_default) {
  if (!sqlca) return as_default;
  std::optional<pb::row> row =
      sqlca->select_row("SELECT vch_value FROM pos_sys_parameter WHERE vch_parameter = ?", {as_parameter});
  // A null stored value yields an empty optional rather than the default.
  if (row && !row->empty()) return pb::as_string(row->front());
  // No row means the default is returned; a query that reports rows but gives no usable row yields
  // an empty text instead.
  if (sqlca->SQLNRows == 0) return as_default;
  return std::string();
}

int16_t n_func::f_set_sysparm(const std::string& as_parameter, const std::string& as_value,
                              const std::string& as_memo) {
  if (!sqlca) return 0;
  int64_t existing = 0;
  std::optional<pb::row> count =
      sqlca->select_row("SELECT count(*) FROM pos_sys_parameter WHERE vch_parameter = ?", {as_parameter});
  if (count && !count->empty()) existing = pb::as_long(count->front()).value_or(0);
  // When the count is zero, the code inserts a row with the memo as its explanation; otherwise it
  // updates every row of that name and leaves the explanation as it was.
  if (existing == 0) {
    sqlca->execute("INSERT INTO pos_sys_parameter (vch_parameter, vch_value, vch_explain) VALUES (?, ?, ?)",
                   {as_parameter, as_value, as_memo});
  } else {
    sqlca->execute("UPDATE pos_sys_parameter SET vch_value = ? WHERE vch_parameter = ?", {as_value, as_parameter});
  }
  // The result is 1 when the last statement's SQLCode was 0, and 0 otherwise.
  return sqlca->SQLCode == 0 ? 1 : 0;
}
