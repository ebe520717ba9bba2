/*
 * Tests pb::transaction against a SQLite database file. The fixture connects tx_ to a new
 * sqlite_folder database in SetUp, and seen_by_other opens a second, auto-committing transaction
 * on the same folder, so a test can tell committed rows from pending ones. The tests check bound
 * parameters, SQLNRows and SQLCode (0 on success, 100 when no row, -1 on error), commit, rollback
 * and disconnect, datetime round trips and the choice of SQL dialect. The tests without the
 * fixture cover how DBMS text is matched, a file that cannot be opened, a folder with a Chinese
 * name, and value conversions.
 */
#include "platform/pb/transaction.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/pb/sqlite_fixture.h"
#include "tests/support/utf8_text.h"

namespace {

// Each test starts connected; SetUp asserts that the folder is usable before tx_ is pointed at it,
// and that the connect succeeded.
class SqliteTransaction : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    folder_.use(tx_);
    ASSERT_EQ(tx_.connect(), 0) << tx_.SQLErrText;
  }

  // What another connection sees (committed data only).
  std::vector<pb::row> seen_by_other(const std::string& sql) {
    // A separate transaction each call, so its reads cannot see tx_'s uncommitted work; AutoCommit
    // is set before connect.
    pb::transaction other;
    folder_.use(other);
    other.AutoCommit = true;
    EXPECT_EQ(other.connect(), 0) << other.SQLErrText;
    auto rows = other.select_rows(sql);
    other.disconnect();
    return rows;
  }

  // Declared before tx_, so tx_ is destroyed first and the folder outlives the connection.
  xov_test::sqlite_folder folder_{"transaction_test"};
  pb::transaction tx_;
};

TEST_F(SqliteTransaction, BoundValuesAreStoredVerbatim) {
  // The quote, semicolon and comment marker are bound as a parameter, so they are stored as text
  // and the table is left in place.
  const std::string tricky = "O'Brien\"; DROP TABLE pos_sys_parameter; --";
  const std::string chinese = "服务费 '率'";
  ASSERT_EQ(tx_.execute("INSERT INTO pos_sys_parameter (vch_parameter, vch_value, vch_explain) VALUES (?, ?, ?)",
                        {tricky, chinese, pb::value{}}),
            0)
      << tx_.SQLErrText;
  EXPECT_EQ(tx_.SQLNRows, 1);
  auto row = tx_.select_row("SELECT vch_value, vch_explain, length(vch_value) FROM pos_sys_parameter "
                            "WHERE vch_parameter = ?",
                            {tricky});
  ASSERT_TRUE(row.has_value()) << tx_.SQLErrText;
  EXPECT_EQ(tx_.SQLCode, 0);
  EXPECT_EQ(tx_.SQLNRows, 1);
  EXPECT_EQ(pb::as_string((*row)[0]), chinese);
  EXPECT_TRUE(pb::is_null((*row)[1]));
  // "服务费 '率'" is seven characters (three Han, a space, two quotes and 率), so 7 shows SQLite counts
  // characters.
  EXPECT_EQ(pb::as_long((*row)[2]), 7);  // stored as characters, not as bytes of the code page
}

TEST_F(SqliteTransaction, RowCountsAndNoRow) {
  // "b" is inserted twice so that the UPDATE below reports two rows.
  for (const char* name : {"a", "b", "b"}) {
    tx_.execute("INSERT INTO pos_sys_parameter (vch_parameter, vch_value) VALUES (?, 'x')", {std::string(name)});
  }
  tx_.execute("UPDATE pos_sys_parameter SET vch_value = ? WHERE vch_parameter = ?", {std::string("y"), std::string("b")});
  EXPECT_EQ(tx_.SQLCode, 0);
  EXPECT_EQ(tx_.SQLNRows, 2);

  tx_.execute("UPDATE pos_sys_parameter SET vch_value = 'z' WHERE vch_parameter = 'none'");
  EXPECT_EQ(tx_.SQLCode, 0);
  EXPECT_EQ(tx_.SQLNRows, 0);

  // A select_row that finds nothing returns an empty optional with SQLCode 100 and zero rows.
  EXPECT_FALSE(tx_.select_row("SELECT vch_value FROM pos_sys_parameter WHERE vch_parameter = 'none'"));
  EXPECT_EQ(tx_.SQLCode, 100);
  EXPECT_EQ(tx_.SQLNRows, 0);

  // Two rows match 'b', and select_row counts more than one row as an error (-1).
  EXPECT_FALSE(tx_.select_row("SELECT vch_value FROM pos_sys_parameter WHERE vch_parameter = 'b'"));
  EXPECT_EQ(tx_.SQLCode, -1);
  EXPECT_FALSE(tx_.select_row("SELECT vch_value FROM pos_sys_parameter WHERE vch_parameter = 'none'"));
  EXPECT_EQ(tx_.SQLCode, 100);
  // A later call clears SQLErrText rather than keeping the failed call's text.
  EXPECT_EQ(tx_.SQLErrText, "");  // not the text of the error before

  auto rows = tx_.select_rows("SELECT vch_parameter FROM pos_sys_parameter ORDER BY vch_parameter");
  EXPECT_EQ(tx_.SQLNRows, 3);
  EXPECT_EQ(rows.size(), 3u);
  // An empty result from select_rows also sets SQLCode 100.
  tx_.select_rows("SELECT * FROM pos_bt_company");
  EXPECT_EQ(tx_.SQLCode, 100);
}

TEST_F(SqliteTransaction, CommitRollbackAndDisconnect) {
  auto insert = [&](const char* name) {
    tx_.execute("INSERT INTO sys_system (sys_var_id) VALUES (?)", {std::string(name)});
  };
  insert("kept");
  EXPECT_TRUE(seen_by_other("SELECT * FROM sys_system").empty());  // pending until COMMIT
  ASSERT_EQ(tx_.commit(), 0);
  EXPECT_EQ(seen_by_other("SELECT * FROM sys_system").size(), 1u);

  insert("dropped");
  ASSERT_EQ(tx_.rollback(), 0);
  EXPECT_EQ(seen_by_other("SELECT * FROM sys_system").size(), 1u);

  // Disconnect commits pending work: the other connection's count rises from 1 to 2.
  insert("on disconnect");
  ASSERT_EQ(tx_.disconnect(), 0);
  EXPECT_EQ(seen_by_other("SELECT * FROM sys_system").size(), 2u);
}

TEST_F(SqliteTransaction, StatementErrorsAndUseWhenNotConnected) {
  tx_.execute("INSERT INTO no_such_table VALUES (1)");
  EXPECT_EQ(tx_.SQLCode, -1);
  EXPECT_NE(tx_.SQLErrText.find("no_such_table"), std::string::npos) << tx_.SQLErrText;

  // A second connect on an open transaction fails without disturbing the open connection.
  EXPECT_EQ(tx_.connect(), -1);  // already connected
  ASSERT_EQ(tx_.disconnect(), 0);
  EXPECT_EQ(tx_.disconnect(), -1);
  EXPECT_FALSE(tx_.select_row("SELECT 1"));
  EXPECT_EQ(tx_.SQLCode, -1);
  EXPECT_EQ(tx_.commit(), -1);
}

TEST_F(SqliteTransaction, DatetimesAndDialects) {
  // An sql_pair holds the T-SQL text and the SQLite text; dialect() returns the one matching the
  // connection.
  static constexpr pb::sql_pair kNow{"select getdate()", "select datetime('now','localtime')"};
  EXPECT_STREQ(tx_.dialect(kNow), kNow.sqlite);
  auto now = tx_.select_row(tx_.dialect(kNow));
  ASSERT_TRUE(now.has_value()) << tx_.SQLErrText;
  auto dt = pb::as_datetime((*now)[0]);
  ASSERT_TRUE(dt.has_value());
  EXPECT_GE(dt->date.year, 2020);

  // A leap-day value with zero microseconds must survive being bound and selected back unchanged.
  pb::datetime stored{{2024, 2, 29}, {23, 59, 58, 0}};
  auto back = tx_.select_row("SELECT ?", {stored});
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(pb::as_datetime((*back)[0]), stored);

  // A transaction with no DBMS set is treated as SQL Server and gets the T-SQL text.
  pb::transaction sqlserver;
  EXPECT_STREQ(sqlserver.dialect(kNow), kNow.tsql);
}

TEST(Transaction, DbmsTextChoosesTheInterface) {
  const struct {
    const char* dbms;
    bool sqlite;
  } cases[] = {
      {"SQLite", true},  {" sqlite ", true}, {"SQLITE", true}, {"SQLite3", false},
      {"MSS Microsoft SQL Server", false},  {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pb::is_sqlite_dbms(c.dbms), c.sqlite) << "'" << c.dbms << "'";
    pb::transaction tx;
    tx.DBMS = c.dbms;
    EXPECT_EQ(tx.is_sqlite(), c.sqlite) << "'" << c.dbms << "'";
  }
}

TEST(Transaction, MissingSqliteFileFailsToConnect) {
  pb::transaction tx;
  tx.DBMS = "SQLite";
  tx.Database = "/nonexistent/folder/pos.db";
  EXPECT_EQ(tx.connect(), -1);
  EXPECT_NE(tx.SQLErrText.find("/nonexistent/folder/pos.db"), std::string::npos);
  EXPECT_FALSE(tx.connected());
}

// Database is code page 936 text; the file system names the file in UTF-8.
TEST(Transaction, SqliteFileNamedInCodePage936IsTheOneOpened) {
  xov_test::sqlite_folder folder("transaction_name_test");
  ASSERT_TRUE(folder.ok());
  const std::filesystem::path till = folder.dir() / xov_test::utf8(u8"收银台");
  std::filesystem::create_directory(till);
  // The copied database is reached only through the Chinese folder name, so a successful select
  // proves that path was opened.
  std::filesystem::copy_file(folder.database(), till / "pos.db");
  pb::transaction tx;
  tx.DBMS = "SQLite";
  tx.Database = folder.dir().string() + "/收银台/pos.db";
  ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
  EXPECT_TRUE(tx.select_row("SELECT count(*) FROM pos_sys_parameter")) << tx.SQLErrText;
}

TEST(SqlValue, TextForms) {
  // The fractional ".5" second becomes 500000 microseconds.
  EXPECT_EQ(pb::as_datetime(pb::value{std::string("2024-05-06T07:08:09.5")}),
            (pb::datetime{{2024, 5, 6}, {7, 8, 9, 500000}}));
  EXPECT_EQ(pb::as_datetime(pb::value{std::string("2024-05-06")}), (pb::datetime{{2024, 5, 6}, {}}));
  EXPECT_FALSE(pb::as_datetime(pb::value{std::string("soon")}));
  // A decimal string is truncated toward zero: "12.9" gives 12.
  EXPECT_EQ(pb::as_long(pb::value{std::string("12.9")}), 12);
  EXPECT_EQ(pb::as_string(pb::value{int64_t{5}}), "5");
  // A null value has no string form, so as_string returns an empty optional.
  EXPECT_FALSE(pb::as_string(pb::value{}));
}

}  // namespace
