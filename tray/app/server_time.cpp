/*
 * Reads the database server's current date and time through sqlca, with sqlca->dialect choosing
 * the SQL Server or SQLite form of each query. Both exports share fetch_datetime, which leaves its
 * target unchanged when there is no connection object or no row.
 */
#include "tray/app/server_time.h"

#include "decl/globals.h"
#include "platform/pb/clock.h"
#include "platform/pb/transaction.h"

namespace {

constexpr pb::sql_pair kTodayQuery{"select getdate ( ) from sysobjects where id =1",
                                   "select datetime('now','localtime')"};
constexpr pb::sql_pair kSysDatetimeQuery{"Select top 1 GetDate ( ) from sysfiles",
                                         "select datetime('now','localtime')"};

// Runs the query into dt; dt keeps its value when no value comes back.
void fetch_datetime(const pb::sql_pair& query, pb::datetime& dt) {
  if (sqlca == nullptr) return;
  auto row = sqlca->select_row(sqlca->dialect(query));
  if (!row || row->empty()) return;
  if (auto value = pb::as_datetime(row->front())) dt = *value;
}

}  // namespace

pb::datetime uf_today() {
  pb::datetime d_rq;
  fetch_datetime(kTodayQuery, d_rq);
  return d_rq;
}

pb::datetime f_get_sysdatetime() {
  pb::datetime ldt_datetime;
  fetch_datetime(kSysDatetimeQuery, ldt_datetime);
  // The computer's clock replaces the result when sqlca is null or the query left a nonzero
  // SQLCode, rather than keeping the default datetime.
  if (sqlca == nullptr || sqlca->SQLCode != 0) ldt_datetime = pb::make_datetime(pb::Today(), pb::Now());
  return ldt_datetime;
}
