#include "platform/pb/tds_version.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/pb/read_file.h"

namespace pb {
namespace {

constexpr std::array<std::string_view, 6> kSqlServerVersions = {"7.0", "7.1", "7.2", "7.3", "7.4", "70"};

bool names_sql_server_version(std::string_view value) {
  return std::find(kSqlServerVersions.begin(), kSqlServerVersions.end(), value) != kSqlServerVersions.end();
}

std::string trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1));
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The freetds.conf files in the order FreeTDS looks for them.
std::array<std::string, 3> conf_file_names() {
  const char* named = std::getenv("FREETDSCONF");
  const char* home = std::getenv("HOME");
  return {named != nullptr ? named : "", home != nullptr && *home != '\0' ? std::string(home) + "/.freetds.conf" : "",
          "/etc/freetds/freetds.conf"};
}

// The "tds version" of section [global] of a freetds.conf text, if it sets
// one. Lines starting with ";" or "#" are comments; names match in any case.
std::optional<std::string> global_tds_version(const std::string& conf) {
  std::istringstream lines(conf);
  bool in_global = false;
  for (std::string line; std::getline(lines, line);) {
    const std::string text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') continue;
    if (text.front() == '[') {
      in_global = lowered(text).starts_with("[global]");
      continue;
    }
    const std::size_t equals = text.find('=');
    if (!in_global || equals == std::string::npos) continue;
    if (lowered(trimmed(text.substr(0, equals))) == "tds version") return trimmed(text.substr(equals + 1));
  }
  return std::nullopt;
}

}  // namespace

std::string requested_tds_version() {
  for (const std::string& name : conf_file_names()) {
    if (name.empty()) continue;
    const std::optional<std::string> conf = read_whole_file(name);
    if (!conf) continue;
    const std::optional<std::string> version = global_tds_version(*conf);
    return version && names_sql_server_version(*version) && *version != "70" ? *version : kTdsVersion;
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
