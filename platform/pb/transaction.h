#pragma once
// The transaction object (sqlca): connection properties, CONNECT, DISCONNECT,
// COMMIT, ROLLBACK and embedded SQL. Values always travel as bound
// parameters ("?" placeholders), never inside the statement text.
//
// DBMS chooses the database interface:
//   "MSS Microsoft SQL Server" (and any other text): SQL Server over ODBC
//       (unixODBC + FreeTDS). ServerName is "host", "host,port" or
//       "host\instance"; Lock "RU" gives read-uncommitted isolation; DBParm keys
//       PacketSize and AppName become connection attributes.
//   "SQLite": Database is the database file.
// Statements that differ between the two are written as a pair and chosen
// with dialect():
//   static constexpr pb::sql_pair kNow{"select getdate()", "select datetime('now','localtime')"};
//   auto row = sqlca->select_row(sqlca->dialect(kNow));
//
// Outcome of every call, as the runtime reports it: SQLCode 0 ok, 100 no row,
// -1 error (SQLErrText then holds the database's text; the password never
// appears in it); SQLNRows the rows fetched or changed.
// With AutoCommit false every statement runs inside a transaction that lasts
// until commit() or rollback(); disconnect() commits pending work.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/pb/datetime.h"

class QSqlError;
class QSqlQuery;

namespace pb {

// A column value or a bound parameter. Text is code page 936.
using value = std::variant<std::monostate, int64_t, double, std::string, datetime>;
using row = std::vector<value>;

inline bool is_null(const value& v) { return std::holds_alternative<std::monostate>(v); }
// Conversions of a fetched value; null stays null. A text converts to a
// number by its digits (0 when it is not a number) and to a datetime when
// it reads "yyyy-mm-dd[ hh:mm:ss[.ffffff]]" (also with "T").
std::optional<std::string> as_string(const value& v);
std::optional<int64_t> as_long(const value& v);
std::optional<double> as_double(const value& v);
std::optional<datetime> as_datetime(const value& v);

// True when a DBMS text chooses SQLite: "SQLite" in any case, spaces around
// allowed.
bool is_sqlite_dbms(std::string_view dbms);

struct sql_pair {
  const char* tsql;
  const char* sqlite;
};

class transaction {
 public:
  transaction();
  ~transaction();
  transaction(const transaction&) = delete;
  transaction& operator=(const transaction&) = delete;

  // Connection properties.
  std::string DBMS;
  std::string Database;
  std::string LogID;
  std::string LogPass;
  std::string ServerName;
  std::string UserID;
  std::string DBPass;
  bool AutoCommit = false;
  std::string Lock;
  std::string DBParm;
  // Seconds the SQL Server login may take before it fails; the login is
  // given up once they have passed, whether or not the server answers (a
  // limit that is not positive gives it no time), and the driver ends it a
  // second later.
  int32_t LoginTimeout = 15;

  // Outcome of the last operation.
  int32_t SQLCode = 0;
  int32_t SQLNRows = 0;
  int32_t SQLDBCode = 0;
  std::string SQLErrText;

  // Each returns SQLCode.
  int32_t connect();
  int32_t disconnect();
  int32_t commit();
  int32_t rollback();

  bool connected() const;
  bool is_sqlite() const;
  const char* dialect(const sql_pair& pair) const { return is_sqlite() ? pair.sqlite : pair.tsql; }

  // INSERT, UPDATE, DELETE and other statements; SQLNRows = rows changed.
  int32_t execute(std::string_view sql, const std::vector<value>& params = {});
  // SELECT ... INTO: the single row, or nullopt with SQLCode 100 (no row) or
  // -1 (error, also when more than one row came back).
  std::optional<row> select_row(std::string_view sql, const std::vector<value>& params = {});
  // A cursor read in one go: every row; SQLCode 100 when there is none.
  std::vector<row> select_rows(std::string_view sql, const std::vector<value>& params = {});

  // The Qt connection name while connected (for the DataStore layer).
  std::string connection_name() const;

 private:
  void succeed(int32_t rows);
  void fail(const std::string& text, int32_t db_code = -1);
  void fail(const QSqlError& error);
  void apply_lock();
  int32_t connect_sqlite();
  int32_t connect_sqlserver();
  int32_t connected_as(const std::string& name);
  int32_t end_transaction(bool keep);
  bool begin_if_needed();
  bool run(QSqlQuery& query, std::string_view sql, const std::vector<value>& params);

  struct impl;
  std::unique_ptr<impl> impl_;
};

}  // namespace pb
