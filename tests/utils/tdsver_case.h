#pragma once
// The login tests' cases of the TDSVER environment variable: each login runs
// with TDSVER set as the case says against a fake SQL Server of its own, which
// tells the TDS version the login reached it with.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "tests/support/environment_variable.h"
#include "tests/utils/fake_tds_server.h"

namespace qdutils_test {

// A login of TDS 4.2, which the driver sends without the TDS 7 login record.
inline constexpr unsigned kOlderLogin = 0x42;

struct tdsver_case {
  const char* tdsver;     // nullptr: unset
  unsigned seen_version;  // the TDS 7 version seen (0x74 for 7.4), kOlderLogin, or 0: not attempted
  bool attempted() const { return seen_version != 0; }
  bool connects() const { return seen_version >= 0x70; }
  const char* shown() const { return tdsver != nullptr ? tdsver : "(unset)"; }
};

// Runs `login` (given the server's port) under the case's TDSVER and checks
// the version the server saw, or that no login reached it.
inline void expect_login_version(const tdsver_case& c, const std::function<void(int port)>& login) {
  using namespace std::chrono_literals;
  FakeTdsServer server(c.attempted() ? 5000ms : 300ms);
  ASSERT_GT(server.port(), 0);
  {
    const xov_test::environment_variable tdsver("TDSVER", c.tdsver);
    login(server.port());
  }
  server.stop();
  const std::optional<Tds7Login> seen = server.login();
  EXPECT_EQ(seen.has_value(), c.connects());
  EXPECT_EQ(server.older_login(), c.seen_version == kOlderLogin);
  if (seen) {
    EXPECT_EQ(seen->version, c.seen_version);
  }
}

// Every value of TDSVER the driver knows, and some it does not: which reach
// the server, in which version, and which are not attempted.
inline const tdsver_case kTdsverCases[] = {
    {nullptr, 0x74}, {"", 0x74},     {"7.2", 0x72},   {"7.1", 0x71},  {"70", 0x70},
    {"7.0", 0x70},   {"8.0", 0x74},  {"80", 0x74},    {"7.5", 0x74},  {"7.4 ", 0x74},
    {"sql", 0x74},   {"4.2", kOlderLogin},            {"auto", 0},    {"0", 0},
    {"5.0", 0},      {"50", 0},
};

}  // namespace qdutils_test
