#include "platform/pb/tds_version.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace pb {
namespace {

constexpr std::array<std::string_view, 6> kSqlServerVersions = {"7.0", "7.1", "7.2", "7.3", "7.4", "70"};

bool names_sql_server_version(std::string_view value) {
  return std::find(kSqlServerVersions.begin(), kSqlServerVersions.end(), value) != kSqlServerVersions.end();
}

}  // namespace

std::optional<std::string> foreign_tdsver() {
  const char* value = std::getenv("TDSVER");
  if (value == nullptr || *value == '\0' || names_sql_server_version(value)) return std::nullopt;
  return std::string(value);
}

std::string foreign_tdsver_text(const std::string& value) {
  return "Login not attempted: the TDSVER environment variable (\"" + value +
         "\") names a protocol other than SQL Server's; set it to a version from 7.0 to 7.4 or remove it";
}

}  // namespace pb
