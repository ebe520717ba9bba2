// SQL Server login test export.
#include "utils/export_support.h"
#include "utils/qdutils.h"
#include "utils/sql_login_test.h"

using qdutils::arg_text;

// Returns -1 when the login succeeds within `timeout` seconds and 0 otherwise; an exception
// anywhere below also yields 0.
QDUTILS_EXPORT int32_t ConSQLSuccess(const char* server, const char* dbname, const char* uid,
                                     const char* pwd, int32_t timeout) {
  return qdutils::guarded(int32_t{0}, [&] {
    // The driver's own login limit stays fixed, while `timeout` bounds only how long this call
    // waits.
    return qdutils::test_sql_login(arg_text(server), arg_text(dbname), arg_text(uid), arg_text(pwd),
                                   timeout, qdutils::kDriverLoginTimeoutSeconds);
  });
}
