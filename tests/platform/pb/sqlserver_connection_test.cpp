// The SQL Server login: the connection string and a login that fails.
#include "platform/pb/sqlserver_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <limits>
#include <map>
#include <utility>

#include "platform/pb/clock.h"
#include "platform/pb/deadline_worker.h"
#include "platform/pb/tds_version.h"
#include "platform/pb/transaction.h"
#include "tests/platform/pb/closed_port.h"
#include "tests/platform/pb/running_workers.h"
#include "tests/support/environment_variable.h"
#include "tests/support/own_freetds_files.h"
#include "tests/support/thread_count.h"
#include "tests/utils/fake_tds_server.h"
#include "tests/utils/loopback_listener.h"
#include "tests/utils/tdsver_case.h"

namespace {

using namespace std::chrono_literals;

using xov_test::thread_count;
using xov_test::threads_back_to;

void use_sql_server(pb::transaction& tx, int port, const std::string& password) {
  tx.DBMS = "MSS Microsoft SQL Server";
  tx.ServerName = "127.0.0.1," + std::to_string(port);
  tx.Database = "pos";
  tx.LogID = "sa";
  tx.LogPass = password;
}

// Splits an ODBC connection string into its attributes the way a driver
// manager reads it: a value in braces runs to the "}" that is not doubled.
std::map<std::string, std::string> read_attributes(const std::string& text) {
  std::map<std::string, std::string> attributes;
  size_t i = 0;
  while (i < text.size()) {
    size_t eq = text.find('=', i);
    std::string key = text.substr(i, eq - i);
    std::string value;
    i = eq + 1;
    if (text[i] == '{') {
      for (++i; !(text[i] == '}' && (i + 1 >= text.size() || text[i + 1] != '}')); ++i) {
        value += text[i];
        if (text[i] == '}') ++i;
      }
      ++i;
    } else {
      size_t end = text.find(';', i);
      value = text.substr(i, end - i);
      i = end;
    }
    attributes[key] = value;
    if (i < text.size() && text[i] == ';') ++i;
  }
  return attributes;
}

TEST(SqlServerConnection, EveryValueStaysInsideItsAttribute) {
  pb::transaction tx;
  tx.ServerName = "db.example,1433";
  tx.Database = "pos}db";
  tx.LogID = "sa";
  tx.LogPass = "ab}cd";
  tx.DBParm = "PacketSize=2048,AppName=pos;db";
  pb::odbc_connection_text connection = pb::sqlserver_connection_string(tx);
  ASSERT_EQ(connection.refused, "");
  auto attributes = read_attributes(connection.text);
  std::map<std::string, std::string> expected{
      {"DRIVER", pb::sqlserver_odbc_driver()},
      {"Server", "db.example"},
      {"Port", "1433"},
      {"Database", "pos}db"},
      {"UID", "sa"},
      {"PWD", "ab}cd"},
      {"ClientCharset", "UTF-8"},
      {"TDS_Version", pb::requested_tds_version("db.example")},  // 7.4 unless the machine's freetds.conf says else
      {"PacketSize", "2048"},
      {"APP", "pos;db"},
  };
  EXPECT_EQ(attributes, expected);
  // The driver reads a value with "}" as written: it goes bare, not doubled.
  EXPECT_NE(connection.text.find(";PWD=ab}cd;"), std::string::npos) << connection.text;
}

TEST(SqlServerConnection, ValueThatCannotBePassedWholeIsRefusedByName) {
  struct Case {
    const char* logpass;
    const char* database;
    const char* refused;
  };
  const Case cases[] = {
      {"pw}};Port=1;", "pos", "Logpass"},  // would add an attribute for the driver
      {"x};Server=evil;{", "pos", "Logpass"},
      {"{ab}", "pos", "Logpass"},
      {"ab} ", "pos", "Logpass"},
      {"pw", "pos};Server=evil", "Database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logpass);
    pb::transaction tx;
    tx.DBMS = "MSS Microsoft SQL Server";
    tx.ServerName = "127.0.0.1,1";
    tx.Database = c.database;
    tx.LogID = "sa";
    tx.LogPass = c.logpass;
    pb::odbc_connection_text connection = pb::sqlserver_connection_string(tx);
    EXPECT_EQ(connection.refused, c.refused);
    EXPECT_EQ(connection.text, "");
    EXPECT_EQ(tx.connect(), -1);
    EXPECT_EQ(tx.SQLErrText, pb::refused_value_text(c.refused));
    EXPECT_NE(tx.SQLErrText.find("cannot be passed to the ODBC driver"), std::string::npos);
    EXPECT_EQ(tx.SQLErrText.find(c.logpass), std::string::npos);
  }
}

// The driver's own time-out ends a login a second after the transaction
// gave it up, and never means "no time-out" (0).
TEST(SqlServerConnection, DriverLoginTimeoutIsASecondPastTheLoginTimeout) {
  struct Case {
    int32_t login_timeout;
    const char* options;
  };
  const Case cases[] = {
      {15, "SQL_ATTR_LOGIN_TIMEOUT=16"},
      {1, "SQL_ATTR_LOGIN_TIMEOUT=2"},
      {0, "SQL_ATTR_LOGIN_TIMEOUT=1"},
      {-5, "SQL_ATTR_LOGIN_TIMEOUT=1"},
      // The driver's milliseconds are a signed 32-bit int: 2147484 s or more
      // would be no time-out (or, from 4294968 s, a short one).
      {2147481, "SQL_ATTR_LOGIN_TIMEOUT=2147482"},
      {2147482, "SQL_ATTR_LOGIN_TIMEOUT=2147483"},
      {2147483, "SQL_ATTR_LOGIN_TIMEOUT=2147483"},
      {4294967, "SQL_ATTR_LOGIN_TIMEOUT=2147483"},
      {std::numeric_limits<int32_t>::max(), "SQL_ATTR_LOGIN_TIMEOUT=2147483"},
  };
  for (const Case& c : cases) {
    pb::transaction tx;
    tx.LoginTimeout = c.login_timeout;
    EXPECT_EQ(pb::sqlserver_connect_options(tx), c.options) << c.login_timeout;
  }
}

// However long the login time-out, the driver is given one it can hold: a
// server that answers a login in 2 s is reached with every limit from 3 s
// up, and a limit of 1 s still gives it up.
TEST(SqlServerConnection, EveryLoginTimeoutFromThreeSecondsReachesAServerThatAnswersInTwo) {
  const int32_t limits[] = {3, 2147483, 2147484, 4294967, 4294968, std::numeric_limits<int32_t>::max()};
  for (const int32_t limit : limits) {
    qdutils_test::FakeTdsServer server(8000ms, 2000ms);
    ASSERT_GT(server.port(), 0);
    pb::transaction tx;
    use_sql_server(tx, server.port(), "pw");
    tx.LoginTimeout = limit;
    EXPECT_EQ(tx.connect(), 0) << limit << ": " << tx.SQLErrText;
    tx.disconnect();
  }
  qdutils_test::FakeTdsServer server(8000ms, 2000ms);
  pb::transaction tx;
  use_sql_server(tx, server.port(), "pw");
  tx.LoginTimeout = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(tx.connect(), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1800ms);
  EXPECT_EQ(tx.SQLErrText, "Login timeout expired: the server did not answer within 1 seconds");
  // The given-up login still ends in the worker, before the process does.
  EXPECT_TRUE(xov_test::workers_end_within(10s));
}

TEST(SqlServerConnection, DbParmPairs) {
  auto params = pb::parse_dbparm("PacketSize=2048,AppName=a,b, Other='q'");
  EXPECT_EQ(params["packetsize"], "2048");
  EXPECT_EQ(params["appname"], "a,b");
  EXPECT_EQ(params["other"], "q");
  EXPECT_EQ(pb::parse_dbparm("PacketSize=2048,AppName=")["appname"], "");
}

TEST(SqlServerConnection, LockGivesIsolationLevel) {
  EXPECT_EQ(pb::isolation_statement("RU"), "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
  EXPECT_EQ(pb::isolation_statement("ts"), "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE");
  EXPECT_EQ(pb::isolation_statement(""), "");
}

TEST(SqlServerConnection, RefusedLoginFailsWithDriverTextWithoutPassword) {
  xov_test::closed_port port;
  pb::transaction tx;
  tx.DBMS = "MSS Microsoft SQL Server";
  tx.ServerName = port.server_name();
  tx.Database = "pos";
  tx.LogID = "sa";
  tx.LogPass = "Secret#Pass";
  tx.Lock = "RU";
  tx.DBParm = "PacketSize=2048,AppName=pos";
  tx.LoginTimeout = 3;
  uint32_t start = pb::Cpu();
  EXPECT_EQ(tx.connect(), -1);
  EXPECT_LT(pb::Cpu() - start, 10000u);
  EXPECT_FALSE(tx.connected());
  EXPECT_FALSE(tx.SQLErrText.empty());
  EXPECT_EQ(tx.SQLErrText.find("Secret#Pass"), std::string::npos) << tx.SQLErrText;
}

TEST(SqlServerConnection, PasswordWithBraceReachesTheServerUnaltered) {
  qdutils_test::FakeTdsServer server(5000ms);
  ASSERT_GT(server.port(), 0);
  {
    pb::transaction tx;
    use_sql_server(tx, server.port(), "ab}cd");
    tx.LoginTimeout = 4;
    EXPECT_EQ(tx.connect(), 0) << tx.SQLErrText;
    tx.disconnect();
  }
  server.stop();
  std::optional<qdutils_test::Tds7Login> seen = server.login();
  ASSERT_TRUE(seen.has_value());
  EXPECT_TRUE(seen->password == u"ab}cd");
}

TEST(SqlServerConnection, SilentServerFailsAfterTheLoginTimeoutAndTheWorkerEndsLater) {
  long threads = thread_count();
  qdutils_test::SilentListener server;
  pb::transaction tx;
  use_sql_server(tx, server.port(), "Secret#Pass");
  tx.LoginTimeout = 1;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(tx.connect(), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
  EXPECT_FALSE(tx.connected());
  EXPECT_EQ(tx.SQLErrText, "Login timeout expired: the server did not answer within 1 seconds");
  // The given-up login goes on and reaches the server (on a busy machine
  // perhaps only after the call gave up), which holds it.
  EXPECT_TRUE(server.accepted_at_least(1, 60s));
  EXPECT_EQ(server.accepted(), 1);
  // The abandoned login ends once the server lets go of it.
  server.stop();
  EXPECT_TRUE(threads_back_to(threads, 10s));
}

// Each login to a server that never answers is given up by the transaction
// and ended by the driver a second later, so the logins that wait never
// fill the workers' places: every later login is tried.
TEST(SqlServerConnection, LoginsToASilentServerEndInTheDriverAndLaterOnesAreTried) {
  qdutils_test::SilentListener server;
  ASSERT_GT(server.port(), 0);
  constexpr int kLogins = pb::kMaxRunningWorkers + 2;
  for (int i = 0; i < kLogins; ++i) {
    pb::transaction tx;
    use_sql_server(tx, server.port(), "pw");
    tx.LoginTimeout = 1;
    EXPECT_EQ(tx.connect(), -1);
    EXPECT_EQ(tx.SQLErrText, "Login timeout expired: the server did not answer within 1 seconds") << i;
  }
  // The server still holds every connection; the driver let go of them.
  EXPECT_TRUE(xov_test::workers_end_within(30s));
  EXPECT_TRUE(server.accepted_at_least(kLogins, 60s));

  pb::transaction later;
  use_sql_server(later, server.port(), "pw");
  later.LoginTimeout = 1;
  EXPECT_EQ(later.connect(), -1);
  EXPECT_TRUE(server.accepted_at_least(kLogins + 1, 60s));
  server.stop();
  EXPECT_TRUE(xov_test::workers_end_within(30s));
}

// The login asks for TDS 7.4. The driver puts TDSVER above that: a value it
// does not know is ignored, a 7.x version (or 4.2) is tried, and only a value
// whose login to a server that never answers would never end is refused.
TEST(SqlServerConnection, TdsverIsRefusedOnlyWhereItsLoginCouldWaitWithoutEnd) {
  for (const qdutils_test::tdsver_case& c : qdutils_test::kTdsverCases) {
    SCOPED_TRACE(c.shown());
    qdutils_test::expect_login_version(c, [&](int port) {
      pb::transaction tx;
      use_sql_server(tx, port, "pw");
      tx.LoginTimeout = 4;
      EXPECT_EQ(tx.connect(), c.connects() ? 0 : -1) << tx.SQLErrText;
      const bool refused = tx.SQLErrText.starts_with("Login not attempted: the TDSVER environment variable");
      EXPECT_EQ(refused, !c.attempted()) << tx.SQLErrText;
    });
  }
}

// The refusal says what the value does and what to do.
TEST(SqlServerConnection, TdsverRefusalSaysWhatTheValueDoes) {
  const char* const fallback =
      "lets the driver fall back to TDS 5.0 when SQL Server's 7.4 gets no answer in time, and TDS 5.0 is the "
      "protocol of another kind of server, whose login to a server that does not answer never ends; set TDSVER "
      "to a version from 7.0 to 7.4 or remove it";
  const char* const asks =
      "asks for TDS 5.0, and TDS 5.0 is the protocol of another kind of server, whose login to a server that does "
      "not answer never ends; set TDSVER to a version from 7.0 to 7.4 or remove it";
  const std::pair<const char*, const char*> cases[] = {{"auto", fallback}, {"0", fallback}, {"5.0", asks}, {"50", asks}};
  for (const auto& [value, what] : cases) {
    const xov_test::environment_variable tdsver("TDSVER", value);
    pb::transaction tx;
    use_sql_server(tx, 1, "pw");
    EXPECT_EQ(tx.connect(), -1);
    EXPECT_EQ(tx.SQLErrText, std::string("Login not attempted: the TDSVER environment variable (\"") + value +
                                 "\") " + what);
  }
}

// A site may also pick its 7.x version where FreeTDS users set it, in the
// "tds version" of section [global] of its freetds.conf, read as the driver
// reads it; anything else there leaves the login at 7.4.
TEST(SqlServerConnection, FreetdsConfMayChooseOnlyAnotherSqlServerVersion) {
  struct Case {
    const char* conf;  // /etc/freetds/freetds.conf
    unsigned seen;
  };
  const Case cases[] = {
      {"[global]\n\ttds version = 7.2 ; the old till server\n", 0x72},
      {"[global]\n\ttds  version = 7.3 # the kitchen\n", 0x73},
      {"[global]\n\ttds version = 70\n", 0x70},
      {"[global]\n\ttds version = 7.1\n\ttds version = 7.2\n", 0x72},
      {"[global]\n\ttds version = auto\n", 0x74},
      {"[global]\n\ttds version = 5.0\n", 0x74},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conf);
    const auto seen = xov_test::with_own_freetds_files([&](const xov_test::freetds_folders& f) {
      xov_test::write_conf(f.etc, "freetds.conf", c.conf);
      ::unsetenv("FREETDSCONF");
      ::unsetenv("FREETDS");
      qdutils_test::FakeTdsServer server(5000ms);
      pb::transaction tx;
      use_sql_server(tx, server.port(), "pw");
      tx.LoginTimeout = 4;
      if (tx.connect() != 0) std::cerr << tx.SQLErrText << "\n";
      tx.disconnect();
      server.stop();
      const std::optional<qdutils_test::Tds7Login> login = server.login();
      return login ? static_cast<int>(login->version) : 0;
    });
    if (!seen) GTEST_SKIP() << "no mount namespace of a child's own here";
    EXPECT_EQ(*seen, static_cast<int>(c.seen));
  }
}

}  // namespace
