// System parameters and server queries on an SQLite database.
#include "tests/pos/settings/settings_fixture.h"

namespace {

// Every test here gets a connected SQLite database holding the suite's empty tables, with sqlca
// pointing at its transaction, so the n_func methods read and write these tables.
class SystemParameters : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // connect_database uses the temporary folder made by the base SetUp, so it has to run after
    // it.
    connect_database();
  }

  // Reads through the same transaction as sqlca, so it also sees changes not yet committed. NULL
  // shows as <null> so it can be told from an empty value, and rows come in insertion order.
  std::vector<std::string> parameter_rows() {
    std::vector<std::string> out;
    for (const pb::row& r : rows("SELECT vch_parameter, vch_value, vch_explain FROM pos_sys_parameter ORDER BY rowid")) {
      out.push_back(pb::as_string(r[0]).value_or("<null>") + "=" + pb::as_string(r[1]).value_or("<null>") + "/" +
                    pb::as_string(r[2]).value_or("<null>"));
    }
    return out;
  }

  // Here NULL and empty both show as an empty field, since only the stored text is compared.
  std::vector<std::string> sysvar_rows() {
    std::vector<std::string> out;
    for (const pb::row& r : rows("SELECT sys_var_id, sys_var_name, sys_var_value FROM sys_system ORDER BY rowid")) {
      out.push_back(pb::as_string(r[0]).value_or("") + "|" + pb::as_string(r[1]).value_or("") + "|" +
                    pb::as_string(r[2]).value_or(""));
    }
    return out;
  }
};

// The default comes back when no row matches or when more than one does. A single row gives its
// value as stored: an empty string stays empty, and NULL gives no value at all rather than the
// default.
TEST_F(SystemParameters, GetSysparmGivesStoredValueDefaultOrNull) {
  run("INSERT INTO pos_sys_parameter VALUES ('print_time', '0', 'x'), ('print_link', '', 'x'), "
      "('print_rows', NULL, 'x'), ('twice', 'a', 'x'), ('twice', 'b', 'x')");
  EXPECT_EQ(f().f_get_sysparm("print_payno", "1"), "1");  // no row
  EXPECT_EQ(f().f_get_sysparm("print_time", "1"), "0");
  EXPECT_EQ(f().f_get_sysparm("print_link", "1"), "");
  EXPECT_EQ(f().f_get_sysparm("print_rows", "1"), std::nullopt);
  EXPECT_EQ(f().f_get_sysparm("PRINT_TIME", "1"), "1");  // the name is compared as it stands
  EXPECT_EQ(f().f_get_sysparm("twice", "d"), "d");        // more than one row: no value
  // A name containing quotes is matched as a literal name, so no row matches and the default comes
  // back.
  EXPECT_EQ(f().f_get_sysparm("x' OR '1'='1", "safe"), "safe");
}

// An unknown name is inserted with its explanation. A known name gets the new value in every
// matching row, and each row keeps its own explanation.
TEST_F(SystemParameters, SetSysparmInsertsOrUpdatesWithoutCommitting) {
  run("INSERT INTO pos_sys_parameter VALUES ('dish_dis', '0', 'first'), ('dish_dis', '0', 'second')");
  EXPECT_EQ(f().f_set_sysparm("service_alias", "服务费", "说明"), 1);
  EXPECT_EQ(f().f_set_sysparm("dish_dis", "1", "ignored"), 1);
  EXPECT_EQ(parameter_rows(),
            (std::vector<std::string>{"dish_dis=1/first", "dish_dis=1/second", "service_alias=服务费/说明"}));

  // The rollback brings back both original values and removes the inserted row, which shows the
  // changes were left pending.
  tx().rollback();  // nothing of it was committed
  EXPECT_EQ(parameter_rows(), (std::vector<std::string>{"dish_dis=0/first", "dish_dis=0/second"}));
}

TEST_F(SystemParameters, SetSysparmReportsAFailedStatement) {
  raw("DROP TABLE pos_sys_parameter");
  // With the table gone the statement fails, and 0 comes back instead of 1.
  EXPECT_EQ(f().f_set_sysparm("a", "b", "c"), 0);
}

// Both sides are compared trimmed and upper-cased, so "cash_box" finds "  Cash_Box " and " two "
// updates both TWO and two. An unknown code is inserted as given, with a name built from a fixed
// prefix and the code.
TEST_F(SystemParameters, SetSysvarMatchesTrimmedUpperCaseCodesAndCommits) {
  run("INSERT INTO sys_system VALUES ('  Cash_Box ', 'n', 'old'), ('TWO', 'n', 'a'), ('two', 'n', 'b')");
  EXPECT_TRUE(f().of_set_sysvar("cash_box", "v1"));
  EXPECT_TRUE(f().of_set_sysvar(" two ", "v2"));  // both rows, no third one
  EXPECT_TRUE(f().of_set_sysvar(" new code", "v3"));
  tx().rollback();  // committed already: a rollback takes nothing back
  EXPECT_EQ(sysvar_rows(), (std::vector<std::string>{"  Cash_Box |n|v1", "TWO|n|v2", "two|n|v2",
                                                      " new code|系统变量 new code|v3"}));
}

TEST_F(SystemParameters, SetSysvarRollsBackAndFailsWhenNothingWasStored) {
  // The insert fails on a constraint: no row, no commit, false.
  raw("DROP TABLE sys_system");
  raw("CREATE TABLE sys_system (sys_var_id TEXT, sys_var_name TEXT, sys_var_value TEXT CHECK (sys_var_value <> 'bad'))");
  // Leaves an uncommitted row in pos_sys_parameter on the same transaction.
  f().f_set_sysparm("pending", "1", "");  // left pending by an earlier call
  // The CHECK constraint rejects 'bad', so the insert fails and of_set_sysvar rolls back the whole
  // transaction.
  EXPECT_FALSE(f().of_set_sysvar("code", "bad"));
  EXPECT_TRUE(sysvar_rows().empty());
  EXPECT_TRUE(parameter_rows().empty());  // the pending change went with the rollback

  raw("DROP TABLE sys_system");  // the update itself fails
  EXPECT_FALSE(f().of_set_sysvar("code", "v"));
}

// Only sn_sys_parameter is read, and the name must match exactly; a missing name gives an empty
// string.
TEST_F(SystemParameters, GetSysvarReadsOnlySnSysParameter) {
  run("INSERT INTO sn_sys_parameter VALUES ('shop', '01')");
  run("INSERT INTO sys_system VALUES ('only_here', 'n', 'x')");
  EXPECT_EQ(f().of_get_sysvar("shop"), "01");
  EXPECT_EQ(f().of_get_sysvar("only_here"), "");
  EXPECT_EQ(f().of_get_sysvar("SHOP"), "");
}

TEST_F(SystemParameters, ConnectionCountUsesLoginAndDatabase) {
  run("INSERT INTO master.sysdatabases VALUES (5, 'pos'), (6, 'other')");
  run("INSERT INTO master.sysprocesses VALUES (51, 5, 'iss'), (52, 5, 'iss'), (53, 6, 'iss'), (54, 5, 'sa'), "
      "(55, 5, ' sa ')");
  // "pos" has dbid 5 in master.sysdatabases, so process 53 on dbid 6 is never counted.
  tx().Database = "pos";
  struct {
    const char* login;
    int16_t expected;
  } cases[] = {{"", 2}, {"   ", 2}, {"sa", 1}, {" sa ", 1}, {"nobody", 0}};
  for (const auto& c : cases) {
    tx().LogID = c.login;
    EXPECT_EQ(f().of_get_dbconnect_num(), c.expected) << "[" << c.login << "]";
  }
}

TEST_F(SystemParameters, ServerTimeAndEmptyFunctions) {
  pb::datetime now = f().f_get_sysdatetime();
  EXPECT_GE(now.date.year, 2024);
  // Without a transaction no query is made, and a default-built datetime comes back.
  sqlca = nullptr;
  EXPECT_EQ(f().f_get_sysdatetime(), pb::datetime{});  // not asked: the initial value

  EXPECT_EQ(f().f_choose_code("t", "g", "select 1", "n", "m", "s", "f"), 1);
  EXPECT_EQ(f().of_str_encrypt("abc"), "");
  EXPECT_EQ(f().of_str_decrypt("abc"), "");
  EXPECT_EQ(f().destructor(), 0);
}

}  // namespace
