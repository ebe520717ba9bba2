#pragma once
// Tests whether a SQL Server login succeeds within a time limit. The attempt
// runs on a worker thread of its own (platform/pb/deadline_worker.h): a
// worker that outlasts the wait finishes on its own, closes what it opened
// and touches nothing the caller has freed.
#include <cstdint>
#include <string_view>

namespace qdutils {

// The driver's own login time-out of the ConSQLSuccess export: the default
// connect time-out of the data-access layer the export stands for.
inline constexpr int32_t kDriverLoginTimeoutSeconds = 15;

// -1 when the connection opened within `timeout_seconds`, else 0; also 0
// at once for a value that cannot reach the driver whole (see
// odbc_connection_string.h), when TDSVER names a version whose login could
// wait without end (platform/pb/tds_version.h; said once in the log), and
// while kMaxRunningWorkers earlier attempts still wait for their servers.
// The wait is timeout_seconds * 1000 milliseconds taken in 64 bits: none for
// a negative limit, at most about 49.7 days. The driver itself gives the login up after
// driver_timeout_seconds (within what it holds: driver_login_timeout.h),
// which ends a worker the caller no longer waits for. Throws
// std::system_error when no thread can be started.
int32_t test_sql_login(std::string_view server, std::string_view database, std::string_view uid,
                       std::string_view pwd, int32_t timeout_seconds, int32_t driver_timeout_seconds);

// The ODBC driver the login test uses: the FreeTDS library by path where it
// is installed in the usual place, else its registered name.
std::string_view sql_server_odbc_driver();

}  // namespace qdutils
