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

struct tdsver_case {
  const char* tdsver;     // nullptr: unset
  unsigned seen_version;  // 0: no login reaches the server
  bool attempted() const { return seen_version != 0; }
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
  EXPECT_EQ(seen.has_value(), c.attempted());
  if (seen) {
    EXPECT_EQ(seen->version, c.seen_version);
  }
}

}  // namespace qdutils_test
