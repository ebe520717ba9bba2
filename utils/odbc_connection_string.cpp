/*
 * Builds the login test's SQL Server connection string from six keyword and value pairs. Each pair
 * goes through pb::odbc_attribute, and the whole string fails when any one value is refused.
 */
#include "utils/odbc_connection_string.h"

#include <utility>

#include "platform/pb/odbc_attribute.h"
#include "platform/pb/tds_version.h"

namespace qdutils {

std::optional<std::string> sql_login_connection_string(std::string_view driver,
                                                       std::string_view server,
                                                       std::string_view database,
                                                       std::string_view uid, std::string_view pwd) {
  // The driver reads "host,port" as the host and its port.
  const std::string version = pb::requested_tds_version(server.substr(0, server.rfind(',')));
  // The TDS version is chosen from the host alone: for "db1,1433" rfind finds the comma and leaves
  // "db1"; without a comma npos keeps the whole server text.
  const std::pair<const char*, std::string_view> attributes[] = {
      {"DRIVER", driver}, {"SERVER", server},   {"DATABASE", database},
      {"UID", uid},       {"PWD", pwd},         {"TDS_Version", version}};
  std::string s;
  for (const auto& [keyword, value] : attributes) {
    std::optional<std::string> attribute = pb::odbc_attribute(keyword, value);
    // One refused value drops the whole string, so a partial connection string is never returned.
    if (!attribute) return std::nullopt;
    s += *attribute;
  }
  return s;
}

}  // namespace qdutils
