#include "decl/globals.h"
#include "platform/pb/transaction.h"
#include "pos/n_func.h"

namespace {

constexpr pb::sql_pair kServerTime{"SELECT TOP 1 GetDate() FROM sysobjects", "SELECT datetime('now', 'localtime')"};

// On SQLite the server catalogue is an attached database named master.
constexpr pb::sql_pair kConnections{
    "SELECT count(a.spid) FROM master.dbo.sysprocesses a, master.dbo.sysdatabases b "
    "WHERE a.dbid = b.dbid AND a.loginame = ? AND b.name = ?",
    "SELECT count(a.spid) FROM master.sysprocesses a, master.sysdatabases b "
    "WHERE a.dbid = b.dbid AND a.loginame = ? AND b.name = ?"};

}  // namespace

pb::datetime n_func::f_get_sysdatetime() {
  pb::datetime ldt_datetime{};
  if (!sqlca) return ldt_datetime;
  std::optional<pb::row> row = sqlca->select_row(sqlca->dialect(kServerTime));
  if (row && !row->empty()) ldt_datetime = pb::as_datetime(row->front()).value_or(ldt_datetime);
  return ldt_datetime;
}

// Connections of the program's login to the connected database; an empty or
// blank login counts those of "iss".
int16_t n_func::of_get_dbconnect_num() {
  if (!sqlca) return 0;
  std::string ls_logid = sqlca->LogID;
  if (ls_logid.find_first_not_of(' ') == std::string::npos) ls_logid = "iss";
  std::optional<pb::row> row = sqlca->select_row(sqlca->dialect(kConnections), {ls_logid, sqlca->Database});
  if (!row || row->empty()) return 0;
  return static_cast<int16_t>(pb::as_long(row->front()).value_or(0));
}
