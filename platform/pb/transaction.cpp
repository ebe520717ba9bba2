/*
 * Implements the transaction object on Qt SQL. Each connect opens a freshly named Qt connection,
 * QODBC for SQL Server or QSQLITE for SQLite, and impl keeps that name, which every later call
 * uses to find the connection. Every public operation ends in succeed or fail, which together set
 * SQLCode, SQLNRows, SQLDBCode and SQLErrText. Statements pass through run, which checks the
 * connection, begins a transaction when AutoCommit is off, prepares the text and binds the
 * parameters in order; execute, select_row and select_rows then read its result. A SQL Server
 * login runs on a worker under a deadline, and disconnect commits before it closes.
 */
#include "platform/pb/transaction.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <atomic>

#include "platform/pb/codec.h"
#include "platform/pb/deadline_worker.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/sqlserver_connection.h"
#include "platform/pb/tds_version.h"

namespace pb {
namespace {

constexpr const char* kNotConnected = "Transaction not connected";
constexpr const char* kAlreadyConnected = "Transaction already connected";
constexpr const char* kMoreThanOneRow = "Select returned more than one row";
// The text given when run_with_deadline refuses to start the login.
constexpr const char* kTooManyWaitingLogins =
    "Login not attempted: earlier logins are still waiting for an answer from the server";
// Passwords shorter than this are not searched for in error texts: they
// would match ordinary letters and garble the text.
constexpr size_t kShortestScrubbedPassword = 3;

// The counter is atomic and only rises, so each connection in the process gets its own name: the
// first is "xov_tx_1". Qt finds connections by name, so two transactions never share one.
std::string next_connection_name() {
  static std::atomic<int> counter{0};
  return "xov_tx_" + std::to_string(++counter);
}

// Masks each occurrence of the password. Example: secret "abc" and text "xabcabc" give "x******".
// The search resumes just past the inserted "***", so an inserted mask is never searched again.
std::string scrub(std::string text, const std::string& secret) {
  if (secret.size() < kShortestScrubbedPassword) return text;
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
    text.replace(at, secret.size(), "***");
  }
  return text;
}

// Qt gives milliseconds and datetime holds microseconds: 250 ms becomes 250000.
datetime to_datetime(const QDateTime& dt) {
  QDate d = dt.date();
  QTime t = dt.time();
  return datetime{date{static_cast<int16_t>(d.year()), static_cast<int16_t>(d.month()), static_cast<int16_t>(d.day())},
                  time{static_cast<int16_t>(t.hour()), static_cast<int16_t>(t.minute()),
                       static_cast<int16_t>(t.second()), t.msec() * 1000}};
}

// Every integer kind, bool included, becomes int64 (true is 1). A QDate becomes that day at
// midnight, and any other type is read as text through from_qstring.
value from_variant(const QVariant& v) {
  if (v.isNull()) return std::monostate{};
  switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return static_cast<int64_t>(v.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
      return v.toDouble();
    case QMetaType::QByteArray: {
      QByteArray bytes = v.toByteArray();
      return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    case QMetaType::QDateTime:
      return to_datetime(v.toDateTime());
    case QMetaType::QDate:
      return to_datetime(QDateTime(v.toDate(), QTime(0, 0)));
    default:
      return from_qstring(v.toString());
  }
}

// monostate, and any alternative not handled here, becomes an empty QVariant.
QVariant to_variant(const value& v, bool sqlite) {
  if (auto i = std::get_if<int64_t>(&v)) return QVariant::fromValue<qlonglong>(*i);
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto s = std::get_if<std::string>(&v)) return to_qstring(*s);
  if (auto dt = std::get_if<datetime>(&v)) {
    // SQLite keeps datetimes as text in the form its own functions write.
    if (sqlite) return to_qstring(String(*dt, "yyyy-mm-dd hh:mm:ss"));
    QDate d(dt->date.year, dt->date.month, dt->date.day);
    // Microseconds are cut to milliseconds: 123456 becomes 123.
    QTime t(dt->time.hour, dt->time.minute, dt->time.second, dt->time.microsecond / 1000);
    return QDateTime(d, t);
  }
  return QVariant();
}

// Reads one value per column in record order from the row the query is currently on, so the caller
// must have called next() first.
row read_row(const QSqlQuery& query) {
  row r;
  int columns = query.record().count();
  for (int i = 0; i < columns; ++i) r.push_back(from_variant(query.value(i)));
  return r;
}

}  // namespace

// name is the only link to the Qt connection; in_transaction records whether a transaction this
// object began is still open.
struct transaction::impl {
  std::string name;  // the Qt connection name; empty when not connected
  bool sqlite = false;
  bool in_transaction = false;

  // Passing false means the connection is found without being opened; an empty or unknown name
  // gives an invalid database.
  QSqlDatabase db() const { return QSqlDatabase::database(QString::fromStdString(name), false); }
};

transaction::transaction() : impl_(std::make_unique<impl>()) {}

// Goes through disconnect, so pending work is committed on destruction.
transaction::~transaction() {
  if (connected()) disconnect();
}

bool transaction::connected() const { return !impl_->name.empty(); }

bool is_sqlite_dbms(std::string_view dbms) { return Upper(Trim(dbms)) == "SQLITE"; }

bool transaction::is_sqlite() const { return is_sqlite_dbms(DBMS); }

std::string transaction::connection_name() const { return impl_->name; }

void transaction::succeed(int32_t rows) {
  SQLCode = 0;
  SQLNRows = rows;
  SQLDBCode = 0;
  SQLErrText.clear();
}

// SQLDBCode is -1 unless the caller passes a code, and the text is masked with LogPass before it
// is stored.
void transaction::fail(const std::string& text, int32_t db_code) {
  SQLCode = -1;
  SQLNRows = 0;
  SQLDBCode = db_code;
  SQLErrText = scrub(text, LogPass);
}

// Prefers the server's text over the driver's. QString::toInt gives 0 when the native code is not
// a number.
void transaction::fail(const QSqlError& error) {
  QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
  fail(from_qstring(text), error.nativeErrorCode().toInt());
}

namespace {

// error is only set when opened is false.
struct open_result {
  bool opened = false;
  QSqlError error;
};

// Opens the named connection of a driver on the calling thread; a
// connection that does not open is forgotten again.
open_result open_connection(const char* driver, const std::string& name, const QString& database_name,
                            const QString& connect_options = {}) {
  open_result result;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, QString::fromStdString(name));
    db.setDatabaseName(database_name);
    db.setConnectOptions(connect_options);
    result.opened = db.open();
    if (!result.opened) result.error = db.lastError();
  }
  if (!result.opened) QSqlDatabase::removeDatabase(QString::fromStdString(name));
  return result;
}

// Closes and forgets a named connection.
void close_connection(const std::string& name) {
  {
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(name), false);
    db.close();
  }
  QSqlDatabase::removeDatabase(QString::fromStdString(name));
}

// The login runs on a worker and is given up after the login time-out,
// whatever the driver does meanwhile; the driver's own time-out
// (connect_options) then ends the login the worker still waits on. An
// opened connection is handed to the caller's thread, as Qt requires; one
// that opens after the caller gave up is closed by the worker.
std::variant<open_result, std::string> open_odbc_in_time(const std::string& name,
                                                              const std::string& connection_string,
                                                              const std::string& connect_options,
                                                              int32_t login_timeout) {
  // Captured on the calling thread before the job runs, so the hand-off knows where to move the
  // driver.
  QThread* caller = QThread::currentThread();
  deadline_job<open_result> job{
      [=] {
        return open_connection("QODBC", name, QString::fromStdString(connection_string),
                               QString::fromStdString(connect_options));
      },
      [name, caller](open_result& r) {
        if (!r.opened) return;
        QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(name), false);
        db.driver()->moveToThread(caller);
      },
      [name](open_result& r) {
        if (r.opened) close_connection(name);
      }};
  auto attempt = run_with_deadline(std::move(job), wait_of_seconds(login_timeout));
  switch (attempt.outcome) {
    case deadline_outcome::finished:
      return *attempt.result;
    case deadline_outcome::timed_out:
      // Example: LoginTimeout 15 gives "…did not answer within 15 seconds".
      return "Login timeout expired: the server did not answer within " + std::to_string(login_timeout) +
             " seconds";
    case deadline_outcome::refused:
      break;
  }
  return std::string(kTooManyWaitingLogins);
}

}  // namespace

int32_t transaction::connect() {
  if (connected()) {
    fail(kAlreadyConnected);
    return SQLCode;
  }
  // Stored once, so parameter binding and apply_lock follow the DBMS as it was at connect time.
  impl_->sqlite = is_sqlite();
  if (impl_->sqlite) return connect_sqlite();
  return connect_sqlserver();
}

int32_t transaction::connect_sqlserver() {
  odbc_connection_text connection = sqlserver_connection_string(*this);
  // Both refusals come before a connection name is taken, so a refused login leaves no Qt
  // connection behind.
  if (!connection.refused.empty()) {
    fail(refused_value_text(connection.refused));
    return SQLCode;
  }
  if (std::optional<std::string> refusal = tdsver_refusal()) {
    fail(*refusal);
    return SQLCode;
  }
  std::string name = next_connection_name();
  auto opened = open_odbc_in_time(name, connection.text, sqlserver_connect_options(*this), LoginTimeout);
  if (auto* text = std::get_if<std::string>(&opened)) {
    fail(*text);
    return SQLCode;
  }
  auto& result = std::get<open_result>(opened);
  if (!result.opened) {
    fail(result.error);
    return SQLCode;
  }
  return connected_as(name);
}

// Database is code page 936 text: the file looked for is the one Qt opens.
int32_t transaction::connect_sqlite() {
  // ":memory:" has no file to look for. SQLite creates a missing file when it opens one, so
  // without this check a wrong path would yield a new empty database.
  if (Database != ":memory:" && !QFileInfo::exists(to_qstring(Database))) {
    fail("Database file not found: " + Database);
    return SQLCode;
  }
  std::string name = next_connection_name();
  const open_result result = open_connection("QSQLITE", name, to_qstring(Database));
  if (!result.opened) {
    fail(result.error);
    return SQLCode;
  }
  return connected_as(name);
}

// The shared end of both successful connects. succeed follows apply_lock, so SQLCode is 0 whatever
// the isolation statement did.
int32_t transaction::connected_as(const std::string& name) {
  impl_->name = name;
  impl_->in_transaction = false;
  apply_lock();
  succeed(0);
  return SQLCode;
}

void transaction::apply_lock() {
  if (impl_->sqlite) return;
  // For example, Lock "RU" asks for read-uncommitted; an empty statement means there is nothing to
  // set.
  std::string statement = isolation_statement(Lock);
  if (statement.empty()) return;
  QSqlQuery query(impl_->db());
  query.exec(QString::fromStdString(statement));
}

int32_t transaction::disconnect() {
  if (!connected()) {
    fail(kNotConnected);
    return SQLCode;
  }
  // Commits while the connection is still open. Its code and text are saved because the steps
  // below overwrite them. The connection closes even when the commit fails, and that failure is
  // reported with SQLDBCode -1.
  commit();
  int32_t commit_code = SQLCode;
  std::string commit_text = SQLErrText;
  close_connection(impl_->name);
  impl_->name.clear();
  impl_->in_transaction = false;
  if (commit_code != 0) {
    fail(commit_text);
    return SQLCode;
  }
  succeed(0);
  return SQLCode;
}

int32_t transaction::end_transaction(bool keep) {
  if (!connected()) {
    fail(kNotConnected);
    return SQLCode;
  }
  // With no open transaction nothing is sent, which includes every AutoCommit connection.
  if (!impl_->in_transaction) {
    succeed(0);
    return SQLCode;
  }
  QSqlDatabase db = impl_->db();
  // Cleared first, so a failed commit or rollback still leaves no transaction marked open, and the
  // next statement begins a new one.
  impl_->in_transaction = false;
  if (!(keep ? db.commit() : db.rollback())) {
    fail(db.lastError());
    return SQLCode;
  }
  succeed(0);
  return SQLCode;
}

int32_t transaction::commit() { return end_transaction(true); }

int32_t transaction::rollback() { return end_transaction(false); }

bool transaction::begin_if_needed() {
  // With AutoCommit on, or a transaction already open, nothing is begun.
  if (AutoCommit || impl_->in_transaction) return true;
  QSqlDatabase db = impl_->db();
  if (!db.transaction()) {
    fail(db.lastError());
    return false;
  }
  impl_->in_transaction = true;
  return true;
}

// On false, SQLCode and the other outcome fields are already set by fail. On true, the caller sets
// them. The query is forward-only because rows are read once, in order, and values bind to the "?"
// placeholders by position.
bool transaction::run(QSqlQuery& query, std::string_view sql, const std::vector<value>& params) {
  if (!connected()) {
    fail(kNotConnected);
    return false;
  }
  if (!begin_if_needed()) return false;
  query.setForwardOnly(true);
  if (!query.prepare(to_qstring(sql))) {
    fail(query.lastError());
    return false;
  }
  for (const auto& param : params) query.addBindValue(to_variant(param, impl_->sqlite));
  if (!query.exec()) {
    fail(query.lastError());
    return false;
  }
  return true;
}

int32_t transaction::execute(std::string_view sql, const std::vector<value>& params) {
  QSqlQuery query(impl_->db());
  if (!run(query, sql, params)) return SQLCode;
  // numRowsAffected gives -1 when the count is unknown; the max turns that into 0.
  succeed(std::max(query.numRowsAffected(), 0));
  return SQLCode;
}

std::optional<row> transaction::select_row(std::string_view sql, const std::vector<value>& params) {
  QSqlQuery query(impl_->db());
  if (!run(query, sql, params)) return std::nullopt;
  // next() is false both at the end of the rows and on an error, so lastError tells the two apart.
  if (!query.next()) {
    if (query.lastError().isValid()) {
      fail(query.lastError());
      return std::nullopt;
    }
    succeed(0);
    // succeed clears the error text and sets SQLNRows to 0 before SQLCode becomes 100.
    SQLCode = 100;
    return std::nullopt;
  }
  row result = read_row(query);
  // If a second row exists, the first is discarded and the call fails.
  if (query.next()) {
    fail(kMoreThanOneRow);
    return std::nullopt;
  }
  succeed(1);
  return result;
}

std::vector<row> transaction::select_rows(std::string_view sql, const std::vector<value>& params) {
  QSqlQuery query(impl_->db());
  if (!run(query, sql, params)) return {};
  std::vector<row> rows;
  while (query.next()) rows.push_back(read_row(query));
  if (query.lastError().isValid()) {
    fail(query.lastError());
    return {};
  }
  succeed(static_cast<int32_t>(rows.size()));
  // An empty result still gives SQLNRows 0, with SQLCode 100.
  if (rows.empty()) SQLCode = 100;
  return rows;
}

}  // namespace pb
