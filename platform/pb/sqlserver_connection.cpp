#include "platform/pb/sqlserver_connection.h"

#include <filesystem>
#include <vector>

#include "platform/pb/codec.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/transaction.h"

namespace pb {
namespace {

constexpr const char* kFreeTdsDriverFile = "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so";

std::string unquote(const std::string& value) {
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') return value.substr(1, value.size() - 2);
  return value;
}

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

std::string attribute(const std::string& key, const std::string& cp936_value) {
  return key + "=" + odbc_quote(cp936_to_utf8(cp936_value)) + ";";
}

// "host,port" as SQL Server clients write it; anything else is the host
// (or "host\instance") alone.
std::pair<std::string, std::string> split_server(const std::string& server) {
  size_t comma = server.rfind(',');
  if (comma == std::string::npos) return {Trim(server), ""};
  return {Trim(server.substr(0, comma)), Trim(server.substr(comma + 1))};
}

}  // namespace

std::string odbc_quote(const std::string& value) {
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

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
  for (auto& [key, value] : params) value = unquote(Trim(value));
  return params;
}

std::string sqlserver_odbc_driver() {
  std::error_code ec;
  if (std::filesystem::exists(kFreeTdsDriverFile, ec)) return kFreeTdsDriverFile;
  return "FreeTDS";
}

std::string sqlserver_connection_string(const transaction& tx) {
  auto [host, port] = split_server(tx.ServerName);
  std::string text = "DRIVER=" + odbc_quote(sqlserver_odbc_driver()) + ";";
  text += attribute("Server", host);
  if (!port.empty()) text += attribute("Port", port);
  text += attribute("Database", tx.Database);
  text += attribute("UID", tx.LogID);
  text += attribute("PWD", tx.LogPass);
  text += "ClientCharset=UTF-8;";
  auto params = parse_dbparm(tx.DBParm);
  if (auto it = params.find("packetsize"); it != params.end()) text += attribute("PacketSize", it->second);
  if (auto it = params.find("appname"); it != params.end()) text += attribute("APP", it->second);
  return text;
}

std::string isolation_statement(const std::string& lock) {
  std::string level = Upper(Trim(lock));
  if (level == "RU") return "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED";
  if (level == "RC") return "SET TRANSACTION ISOLATION LEVEL READ COMMITTED";
  if (level == "RR") return "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ";
  if (level == "TS") return "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE";
  return {};
}

}  // namespace pb
