/*
 * Turns a transaction's SQL Server settings into what the ODBC driver is given. The connection
 * string is built in a fixed order: driver, server, port, database, login, charset and TDS
 * version, then two DBParm keys. Each value goes through attribute_list, which converts CP936
 * settings to UTF-8 and encodes each one with odbc_attribute; the first value that cannot be
 * carried whole ends the build and is named. Login time-out options, refusal messages and
 * isolation statements are derived from the same transaction.
 */
#include "platform/pb/sqlserver_connection.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/pb/codec.h"
#include "platform/pb/driver_login_timeout.h"
#include "platform/pb/odbc_attribute.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/tds_version.h"
#include "platform/pb/transaction.h"

namespace pb {
namespace {

constexpr const char* kFreeTdsDriverFile = "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so";

// Strips one pair only when both ends are quotes; a lone "'" stays as it is.
std::string unquote(const std::string& value) {
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') return value.substr(1, value.size() - 2);
  return value;
}

// Keeps empty pieces, including one after a trailing comma: "a,b," gives "a", "b", "".
std::vector<std::string> split_commas(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    pieces.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

// Collects "Key=value;" attributes; the first value that cannot be passed
// whole stops it and is named.
class attribute_list {
 public:
  // Once a value is refused, later adds do nothing, so only the first refused setting is named.
  void add(const char* key, const std::string& utf8_value, const char* setting) {
    if (!refused_.empty()) return;
    std::optional<std::string> attribute = odbc_attribute(key, utf8_value);
    if (!attribute) {
      refused_ = setting;
      return;
    }
    text_ += *attribute;
  }
  void add_cp936(const char* key, const std::string& cp936_value, const char* setting) {
    add(key, cp936_to_utf8(cp936_value), setting);
  }
  odbc_connection_text result() && {
    if (!refused_.empty()) return {{}, std::move(refused_)};
    return {std::move(text_), {}};
  }

 private:
  std::string text_;
  std::string refused_;
};

// "host,port" as SQL Server clients write it; anything else is the host
// (or "host\instance") alone.
std::pair<std::string, std::string> split_server(const std::string& server) {
  // The last comma splits, so "h\inst,1433" gives host "h\inst" and port "1433".
  size_t comma = server.rfind(',');
  if (comma == std::string::npos) return {Trim(server), ""};
  return {Trim(server.substr(0, comma)), Trim(server.substr(comma + 1))};
}

}  // namespace

// "AppName='a,b',PacketSize=4096" splits into "AppName='a", "b'" and "PacketSize=4096"; "b'" is
// appended to appname, giving "'a,b'". A piece without "=" before any key is dropped, and a
// repeated key keeps its last value.
std::map<std::string, std::string> parse_dbparm(const std::string& dbparm) {
  std::map<std::string, std::string> params;
  std::string last_key;
  for (const auto& piece : split_commas(dbparm)) {
    size_t eq = piece.find('=');
    if (eq == std::string::npos) {
      if (!last_key.empty()) params[last_key] += "," + piece;
      continue;
    }
    last_key = Lower(Trim(piece.substr(0, eq)));
    params[last_key] = piece.substr(eq + 1);
  }
  // Trimming and unquoting come after pieces are joined, so the quotes are checked around the
  // whole value.
  for (auto& [key, value] : params) value = unquote(Trim(value));
  return params;
}

std::string sqlserver_odbc_driver() {
  std::error_code ec;
  // An error while checking counts as absent, and the driver is then named by "FreeTDS".
  if (std::filesystem::exists(kFreeTdsDriverFile, ec)) return kFreeTdsDriverFile;
  return "FreeTDS";
}

odbc_connection_text sqlserver_connection_string(const transaction& tx) {
  auto [host, port] = split_server(tx.ServerName);
  attribute_list attributes;
  attributes.add("DRIVER", sqlserver_odbc_driver(), "the ODBC driver");
  // Host and port both come from Servername, so either one's refusal names that setting.
  attributes.add_cp936("Server", host, "Servername");
  if (!port.empty()) attributes.add_cp936("Port", port, "Servername");
  attributes.add_cp936("Database", tx.Database, "Database");
  attributes.add_cp936("UID", tx.LogID, "Logid");
  attributes.add_cp936("PWD", tx.LogPass, "Logpass");
  attributes.add("ClientCharset", "UTF-8", "ClientCharset");
  attributes.add("TDS_Version", requested_tds_version(host), "TDS_Version");
  auto params = parse_dbparm(tx.DBParm);
  // Only packetsize and appname are taken from DBParm; other keys are ignored.
  if (auto it = params.find("packetsize"); it != params.end()) attributes.add_cp936("PacketSize", it->second, "PacketSize");
  if (auto it = params.find("appname"); it != params.end()) attributes.add_cp936("APP", it->second, "AppName");
  return std::move(attributes).result();
}

std::string sqlserver_connect_options(const transaction& tx) {
  // The addition happens in int64_t, so the largest timeout value does not wrap before
  // driver_login_timeout bounds it.
  return "SQL_ATTR_LOGIN_TIMEOUT=" + std::to_string(driver_login_timeout(int64_t{tx.LoginTimeout} + 1));
}

std::string refused_value_text(const std::string& setting) {
  return "The " + setting + " setting cannot be passed to the ODBC driver unaltered: " + kOdbcValueRule;
}

std::string isolation_statement(const std::string& lock) {
  // The code is trimmed and upper-cased, so " rc " selects READ COMMITTED; an unknown code gives
  // "".
  std::string level = Upper(Trim(lock));
  if (level == "RU") return "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED";
  if (level == "RC") return "SET TRANSACTION ISOLATION LEVEL READ COMMITTED";
  if (level == "RR") return "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ";
  if (level == "TS") return "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE";
  return {};
}

}  // namespace pb
