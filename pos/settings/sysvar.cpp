#include "decl/globals.h"
#include "platform/pb/transaction.h"
#include "pos/n_func.h"

namespace {

constexpr pb::sql_pair kUpdateSysvar{
    "UPDATE sys_system SET sys_var_value = ? WHERE (Upper(LTRIM(RTRIM(sys_var_id))) = Upper(LTRIM(RTRIM(?))))",
    "UPDATE sys_system SET sys_var_value = ? WHERE (upper(trim(sys_var_id, ' ')) = upper(trim(?, ' ')))"};

// The server joins the fixed text and the code into the display name.
constexpr pb::sql_pair kInsertSysvar{
    "INSERT sys_system (sys_var_id, sys_var_name, sys_var_value) VALUES (?, '系统变量' + ?, ?)",
    "INSERT INTO sys_system (sys_var_id, sys_var_name, sys_var_value) VALUES (?, '系统变量' || ?, ?)"};

bool rolled_back(pb::transaction& tx) {
  tx.rollback();
  return false;
}

}  // namespace

std::string n_func::of_get_sysvar(const std::string& ls_varcode) {
  if (!sqlca) return "";
  std::optional<pb::row> row =
      sqlca->select_row("SELECT vch_value FROM sn_sys_parameter WHERE vch_parameter = ?", {ls_varcode});
  if (!row || row->empty()) return "";
  return pb::as_string(row->front()).value_or("");
}

// Updates every row whose code matches without regard to case and blanks;
// inserts a row when none matched. Committed when stored, rolled back and
// false when a statement failed.
bool n_func::of_set_sysvar(const std::string& ls_varcode, const std::string& ls_varvalue) {
  if (!sqlca) return false;
  pb::transaction& tx = *sqlca;
  tx.execute(tx.dialect(kUpdateSysvar), {ls_varvalue, ls_varcode});
  if (tx.SQLCode != 0) return rolled_back(tx);
  if (tx.SQLNRows == 0) {
    tx.execute(tx.dialect(kInsertSysvar), {ls_varcode, ls_varcode, ls_varvalue});
    if (tx.SQLCode != 0) return rolled_back(tx);
  }
  if (tx.commit() != 0) return rolled_back(tx);
  return true;
}
