/*
 * Checks uf_today and f_get_sysdatetime against a manual computer clock and an SQLite transaction.
 * Once connected, the server's clock is returned; without a connection, uf_today gives 1900-01-01
 * and f_get_sysdatetime falls back to the computer clock.
 */
#include "tray/app/server_time.h"

#include <gtest/gtest.h>

#include "decl/globals.h"
#include "platform/pb/manual_clock.h"
#include "platform/pb/transaction.h"
#include "tests/platform/pb/sqlite_fixture.h"

namespace {

const pb::datetime kComputerClock{{2031, 7, 8}, {9, 10, 11, 0}};

class ServerTime : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_.set_now(kComputerClock);
    pb::set_clock_backend(&clock_);
    folder_.use(tx_);
    // The functions read the global sqlca; TearDown resets it and the clock backend to null, so no
    // later test keeps pointers into this fixture.
    sqlca = &tx_;
  }
  void TearDown() override {
    sqlca = nullptr;
    pb::set_clock_backend(nullptr);
  }

  pb::manual_clock clock_;
  xov_test::sqlite_folder folder_{"server_time_test"};
  pb::transaction tx_;
};

TEST_F(ServerTime, ConnectedServerGivesItsClock) {
  ASSERT_EQ(tx_.connect(), 0) << tx_.SQLErrText;
  pb::datetime today = uf_today();
  pb::datetime sys = f_get_sysdatetime();
  EXPECT_GE(today.date.year, 2020);
  EXPECT_NE(today, pb::datetime{});
  // Differing from the fixed computer clock shows the value came from the server.
  EXPECT_NE(sys, kComputerClock);
  EXPECT_GE(sys, today);
}

TEST_F(ServerTime, UnreachableServerGivesInitialValueOrComputerClock) {
  EXPECT_EQ(uf_today(), (pb::datetime{{1900, 1, 1}, {0, 0, 0, 0}}));
  EXPECT_EQ(f_get_sysdatetime(), kComputerClock);
  EXPECT_EQ(tx_.SQLCode, -1);  // left as the statement set it
}

}  // namespace
