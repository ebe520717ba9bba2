#include "utils/sql_login_test.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <unistd.h>
#include <unicode/unistr.h>

#include <optional>
#include <string>

#include "platform/pb/codec.h"
#include "platform/pb/deadline_worker.h"
#include "platform/pb/driver_login_timeout.h"
#include "platform/pb/tds_version.h"
#include "platform/win32/layer_log.h"
#include "utils/odbc_connection_string.h"

namespace qdutils {
namespace {

// ODBC wide text (UTF-16) of a code page 936 text.
std::u16string to_sqlwchar_text(std::string_view cp936) {
  std::string utf8 = pb::cp936_to_utf8(cp936);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
  return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

struct OdbcHandle {
  SQLSMALLINT type;
  SQLHANDLE handle = SQL_NULL_HANDLE;
  explicit OdbcHandle(SQLSMALLINT t, SQLHANDLE parent) : type(t) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(t, parent, &handle))) handle = SQL_NULL_HANDLE;
  }
  ~OdbcHandle() {
    if (handle != SQL_NULL_HANDLE) SQLFreeHandle(type, handle);
  }
  OdbcHandle(const OdbcHandle&) = delete;
  OdbcHandle& operator=(const OdbcHandle&) = delete;
};

// The driver's own time-out for the login, within what it can hold.
void limit_login(SQLHDBC dbc, int32_t seconds) {
  const auto limit = static_cast<SQLULEN>(pb::driver_login_timeout(seconds));
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(limit), 0);
}

bool open_and_close(const std::string& connection_string, int32_t driver_timeout_seconds) {
  OdbcHandle env(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  if (env.handle == SQL_NULL_HANDLE) return false;
  SQLSetEnvAttr(env.handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  OdbcHandle dbc(SQL_HANDLE_DBC, env.handle);
  if (dbc.handle == SQL_NULL_HANDLE) return false;
  limit_login(dbc.handle, driver_timeout_seconds);
  std::u16string text = to_sqlwchar_text(connection_string);
  static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
  SQLRETURN rc = SQLDriverConnectW(dbc.handle, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
                                   static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                                   SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) return false;
  SQLDisconnect(dbc.handle);
  return true;
}

// The worker's body. Errors are dropped: the caller only learns whether the
// connection opened. The connection is closed again before it returns.
bool attempt_login(const std::string& connection_string, int32_t driver_timeout_seconds) {
  try {
    return open_and_close(connection_string, driver_timeout_seconds);
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string_view sql_server_odbc_driver() {
  static constexpr const char* kInstalled = "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so";
  static const bool installed = access(kInstalled, R_OK) == 0;
  return installed ? std::string_view(kInstalled) : std::string_view("FreeTDS");
}

int32_t test_sql_login(std::string_view server, std::string_view database, std::string_view uid,
                       std::string_view pwd, int32_t timeout_seconds, int32_t driver_timeout_seconds) {
  std::optional<std::string> connection_string =
      sql_login_connection_string(sql_server_odbc_driver(), server, database, uid, pwd);
  // A value that cannot be passed whole would reach the server as another
  // login, or as further attributes: such a login does not succeed.
  if (!connection_string) return 0;
  // The driver would put such a TDSVER above the connection string's
  // version; the site learns from the log why no login is tried.
  if (std::optional<std::string> refusal = pb::tdsver_refusal()) {
    win32::log_line_once("ConSQLSuccess: " + *refusal);
    return 0;
  }
  pb::deadline_job<bool> job{[text = std::move(*connection_string), driver_timeout_seconds] {
    return attempt_login(text, driver_timeout_seconds);
  }};
  auto attempt = pb::run_with_deadline(std::move(job), pb::wait_of_seconds(timeout_seconds));
  return attempt.result.value_or(false) ? -1 : 0;
}

}  // namespace qdutils
