#include "platform/pb/tds_version.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/pb/profile.h"
#include "platform/pb/read_file.h"

namespace pb {
namespace {

constexpr std::array<std::string_view, 6> kSqlServerVersions = {"7.0", "7.1", "7.2", "7.3", "7.4", "70"};

bool names_sql_server_version(std::string_view value) {
  return std::find(kSqlServerVersions.begin(), kSqlServerVersions.end(), value) != kSqlServerVersions.end();
}

// The freetds.conf files in the order FreeTDS looks for them.
std::array<std::string, 3> conf_file_names() {
  const char* named = std::getenv("FREETDSCONF");
  const char* home = std::getenv("HOME");
  return {named != nullptr ? named : "", home != nullptr && *home != '\0' ? std::string(home) + "/.freetds.conf" : "",
          "/etc/freetds/freetds.conf"};
}

// Whether FreeTDS would take the file as its freetds.conf: it takes the
// first of its files that can be read.
bool readable(const std::string& name) {
  const int fd = open_regular_for_reading(name);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::string requested_tds_version() {
  for (const std::string& name : conf_file_names()) {
    if (name.empty() || !readable(name)) continue;
    // freetds.conf is an INI file: names match in any case, ";" starts a
    // comment, and a "#" line names no key that is looked for.
    const std::string version = ProfileString(name, "global", "tds version", "");
    return names_sql_server_version(version) && version != "70" ? version : kTdsVersion;
  }
  return kTdsVersion;
}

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
