// The SQL Server login: the connection string and a login that fails.
#include "platform/pb/sqlserver_connection.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/pb/clock.h"
#include "platform/pb/transaction.h"
#include "tests/platform/pb/closed_port.h"

namespace {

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
  tx.LogPass = "x};Server=evil;{";
  tx.DBParm = "PacketSize=2048,AppName=pos;db";
  auto attributes = read_attributes(pb::sqlserver_connection_string(tx));
  std::map<std::string, std::string> expected{
      {"DRIVER", pb::sqlserver_odbc_driver()},
      {"Server", "db.example"},
      {"Port", "1433"},
      {"Database", "pos}db"},
      {"UID", "sa"},
      {"PWD", "x};Server=evil;{"},
      {"ClientCharset", "UTF-8"},
      {"PacketSize", "2048"},
      {"APP", "pos;db"},
  };
  EXPECT_EQ(attributes, expected);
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

}  // namespace
