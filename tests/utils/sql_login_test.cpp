// ConSQLSuccess against loopback servers that never answer, refuse, or accept every login.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/pb/deadline_worker.h"
#include "tests/platform/pb/closed_port.h"
#include "tests/platform/pb/running_workers.h"
#include "tests/support/environment_variable.h"
#include "tests/support/file_text.h"
#include "tests/support/own_freetds_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_count.h"
#include "tests/utils/fake_tds_server.h"
#include "tests/utils/loopback_listener.h"
#include "tests/utils/qdutils_library.h"
#include "tests/utils/tdsver_case.h"
#include "utils/sql_login_test.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using xov_test::thread_count;
using xov_test::threads_back_to;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string server_at(int port) { return "127.0.0.1," + std::to_string(port); }

TEST(ConSQLSuccess, SilentServerTimesOutAndTheWorkerEndsLater) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  long threads = thread_count();
  qdutils_test::SilentListener server;
  ASSERT_GT(server.port(), 0);
  long with_listener = threads + 1;

  auto start = Clock::now();
  EXPECT_EQ(login(server_at(server.port()).c_str(), "pos", "sa", "secret", 1), 0);
  double waited = seconds_since(start);
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 2.5);
  // The attempt reaches the server (on a busy machine perhaps only after the
  // call gave up) and is still waiting.
  EXPECT_TRUE(server.accepted_at_least(1, 60s));
  EXPECT_EQ(server.accepted(), 1);
  EXPECT_GT(thread_count(), with_listener);

  // Once the server goes away the late worker finishes on its own.
  server.stop();
  EXPECT_TRUE(threads_back_to(threads, 10s));
}

TEST(ConSQLSuccess, RefusedPortFailsAtOnce) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  long threads = thread_count();
  const xov_test::closed_port refusing;
  auto start = Clock::now();
  EXPECT_EQ(login(server_at(refusing.port()).c_str(), "pos", "sa", "pw", 10), 0);
  EXPECT_LT(seconds_since(start), 3.0);
  EXPECT_TRUE(threads_back_to(threads, 5s));
}

TEST(ConSQLSuccess, EmptyOrNullValuesFail) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  long threads = thread_count();
  EXPECT_EQ(login("", "", "", "", 5), 0);
  EXPECT_EQ(login(nullptr, nullptr, nullptr, nullptr, 5), 0);
  EXPECT_TRUE(threads_back_to(threads, 5s));
}

// A negative limit is no wait either, not one of 49 days.
TEST(ConSQLSuccess, ZeroOrNegativeTimeoutDoesNotWait) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  for (int32_t timeout : {0, -1}) {
    long threads = thread_count();
    qdutils_test::SilentListener server;
    auto start = Clock::now();
    EXPECT_EQ(login(server_at(server.port()).c_str(), "pos", "sa", "pw", timeout), 0);
    EXPECT_LT(seconds_since(start), 0.5) << timeout;
    server.stop();
    EXPECT_TRUE(threads_back_to(threads, 10s));
  }
}

TEST(ConSQLSuccess, WorkersWaitingForASilentServerAreBounded) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  long threads = thread_count();
  constexpr int kBound = 8;  // running login workers of one process
  qdutils_test::SilentListener server;
  for (int i = 0; i < kBound + 4; ++i) EXPECT_EQ(login(server_at(server.port()).c_str(), "pos", "sa", "pw", 0), 0);
  // Each call has started its worker or been refused before it returned:
  // the started ones all reach the server, and the later calls start none.
  EXPECT_TRUE(server.accepted_at_least(kBound, 60s));
  EXPECT_LE(thread_count(), threads + 1 + kBound);
  EXPECT_EQ(server.accepted(), kBound);  // the later calls never reached the server
  server.stop();
  EXPECT_TRUE(threads_back_to(threads, 10s));
}

// The ASCII text of a login field (other characters as "?").
std::string narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(ConSQLSuccess, AcceptedLoginReturnsMinusOneAndPassesEveryValueWhole) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  long threads = thread_count();
  struct Case {
    const char* database;
    const char* uid;
    const char* pwd;
    std::u16string seen_uid;
    std::u16string seen_pwd;
  };
  // Values that would end an attribute or add one if they were not quoted.
  const Case cases[] = {
      {"pos;DRIVER=x", "sa", "p;w'd\"=", u"sa", u"p;w'd\"="},
      {"pos", "sa}", "a}SAVEFILE=/tmp/x", u"sa}", u"a}SAVEFILE=/tmp/x"},
      {"pos", " sa ", "{x", u" sa ", u"{x"},
      {"pos", "用户", "密码", u"用户", u"密码"},
  };
  for (const Case& c : cases) {
    qdutils_test::FakeTdsServer server(5000ms);
    ASSERT_GT(server.port(), 0);
    auto start = Clock::now();
    EXPECT_EQ(login(server_at(server.port()).c_str(), c.database, c.uid, c.pwd, 5), -1) << c.pwd;
    EXPECT_LT(seconds_since(start), 4.0);
    std::optional<qdutils_test::Tds7Login> seen = server.login();
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->user == c.seen_uid) << narrow(seen->user);
    EXPECT_TRUE(seen->password == c.seen_pwd) << narrow(seen->password);
    EXPECT_EQ(narrow(seen->database), c.database);
    server.stop();
    EXPECT_TRUE(server.client_closed());  // the connection was closed again at once
  }
  EXPECT_TRUE(threads_back_to(threads, 5s));
}

TEST(ConSQLSuccess, ValueThatCannotBePassedWholeFailsWithoutConnecting) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  qdutils_test::FakeTdsServer server(500ms);
  EXPECT_EQ(login(server_at(server.port()).c_str(), "pos", "sa", "x};UID=other", 5), 0);
  server.stop();
  EXPECT_FALSE(server.login().has_value());
}

// The export's login, with a driver time-out short enough for a test, run
// in this program rather than in the library so that its workers can be
// counted.
TEST(ConSQLSuccess, LoginsToASilentServerEndInTheDriverAndLaterOnesAreTried) {
  qdutils_test::SilentListener server;
  ASSERT_GT(server.port(), 0);
  const std::string address = server_at(server.port());
  constexpr int32_t kDriverTimeout = 2;
  constexpr int kLogins = pb::kMaxRunningWorkers + 2;
  for (int i = 0; i < kLogins; ++i) {
    EXPECT_EQ(qdutils::test_sql_login(address, "pos", "sa", "pw", 1, kDriverTimeout), 0);
  }
  // The server still holds every connection; the driver let go of them.
  EXPECT_TRUE(xov_test::workers_end_within(30s));
  EXPECT_TRUE(server.accepted_at_least(kLogins, 60s));

  EXPECT_EQ(qdutils::test_sql_login(address, "pos", "sa", "pw", 1, kDriverTimeout), 0);
  EXPECT_TRUE(server.accepted_at_least(kLogins + 1, 60s));
  server.stop();
  EXPECT_TRUE(xov_test::workers_end_within(30s));
}

// The driver's own time-out, however long, is one the driver can hold: a
// server that answers in 2 s is reached with each of them.
TEST(ConSQLSuccess, EveryDriverTimeoutReachesAServerThatAnswersInTwoSeconds) {
  const int32_t driver_timeouts[] = {3, 2147484, 4294968, std::numeric_limits<int32_t>::max()};
  for (const int32_t driver_timeout : driver_timeouts) {
    qdutils_test::FakeTdsServer server(8000ms, 2000ms);
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(qdutils::test_sql_login(server_at(server.port()), "pos", "sa", "pw", 5, driver_timeout), -1)
        << driver_timeout;
  }
  EXPECT_TRUE(xov_test::workers_end_within(10s));
}

// A refused TDSVER is said in the log, once per value, with what to do.
// (Before the TDSVER table, which says the same lines once in its process.)
TEST(ConSQLSuccess, RefusedTdsverIsLoggedOncePerValue) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  const std::filesystem::path folder = xov_test::make_temp_folder("xov_login_log_");
  const std::string log = (folder / "xovreg.log").string();
  const xov_test::environment_variable named_log("XOV_LOG_FILE", log.c_str());
  for (const char* tdsver : {"auto", "auto", "5.0", "auto", "5.0"}) {
    const xov_test::environment_variable chosen("TDSVER", tdsver);
    EXPECT_EQ(login("127.0.0.1,1", "pos", "sa", "pw", 5), 0);
  }
  const std::string logged = xov_test::read_text_file(log);
  for (const char* tdsver : {"auto", "5.0"}) {
    const std::string line = std::string("ConSQLSuccess: Login not attempted: the TDSVER environment variable (\"") +
                             tdsver + "\") ";
    EXPECT_EQ(xov_test::occurrences(logged, line), 1u) << logged;
  }
  EXPECT_NE(logged.find("; set TDSVER to a version from 7.0 to 7.4 or remove it\n"), std::string::npos) << logged;
  std::filesystem::remove_all(folder);
}

// The login asks for TDS 7.4. The driver puts TDSVER above that: a value it
// does not know is ignored, a 7.x version (or 4.2) is tried, and only a value
// whose login to a server that never answers would never end is refused.
TEST(ConSQLSuccess, TdsverIsRefusedOnlyWhereItsLoginCouldWaitWithoutEnd) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  for (const qdutils_test::tdsver_case& c : qdutils_test::kTdsverCases) {
    SCOPED_TRACE(c.shown());
    qdutils_test::expect_login_version(c, [&](int port) {
      EXPECT_EQ(login(server_at(port).c_str(), "pos", "sa", "pw", 5), c.connects() ? -1 : 0);
    });
  }
}

// Each TDSVER that is tried, of SQL Server's protocol or not, ends its login
// to a server that never answers at the driver's time-out.
TEST(ConSQLSuccess, EveryTdsverThatIsTriedEndsItsLoginToASilentServer) {
  for (const char* tdsver : {"4.2", "70", "8.0"}) {
    SCOPED_TRACE(tdsver);
    const xov_test::environment_variable chosen("TDSVER", tdsver);
    qdutils_test::SilentListener server;
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(qdutils::test_sql_login(server_at(server.port()), "pos", "sa", "pw", 1, 2), 0);
    EXPECT_TRUE(server.accepted_at_least(1, 60s));
    EXPECT_TRUE(xov_test::workers_end_within(10s));
    server.stop();
  }
}

// The version a site's freetds.conf leaves standing in section [global] is
// the one the login check asks for.
TEST(ConSQLSuccess, FreetdsConfChoosesTheSqlServerVersion) {
  auto login = QDUTILS_BIND(ConSQLSuccess);
  ASSERT_NE(login, nullptr);
  const auto seen = xov_test::with_own_freetds_files([&](const xov_test::freetds_folders& f) {
    xov_test::write_conf(f.spare, "freetds.conf", "[global]\n\ttds version = 7.3\n");
    xov_test::write_conf(f.etc, "freetds.conf", "[global]\n\ttds version = 7.1 ; the till server\n");
    ::setenv("FREETDSCONF", (f.spare / "freetds.conf").c_str(), 1);
    qdutils_test::FakeTdsServer server(5000ms);
    const int32_t result = login(server_at(server.port()).c_str(), "pos", "sa", "pw", 5);
    server.stop();
    const std::optional<qdutils_test::Tds7Login> seen_login = server.login();
    return result == -1 && seen_login ? static_cast<int>(seen_login->version) : 0;
  });
  if (!seen) GTEST_SKIP() << "no mount namespace of a child's own here";
  EXPECT_EQ(*seen, 0x71);
}

}  // namespace
