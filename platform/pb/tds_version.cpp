/*
 * Decides which TDS version a SQL Server login asks the FreeTDS driver for, and whether a TDSVER
 * setting should stop the login. All three public functions rely on one table of the version names
 * the driver knows. They look a name up in it by exact spelling and then act on that name's
 * family.
 */
#include "platform/pb/tds_version.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/pb/freetds_conf.h"

namespace pb {
namespace {

// What the installed driver makes of each version name it knows.
enum class tds_family { fallback_to_5, other_server, old_sql_server, sql_server_7 };

// One row for each spelling the driver accepts; several spellings can share a family, as "70" and
// "7.0" do.
struct tds_version_name {
  std::string_view name;
  tds_family family;
  // Empty in every row that is not sql_server_7, since only those rows are ever read here.
  std::string_view written;  // a 7.x version as the connection string asks for it
};

constexpr std::array<tds_version_name, 11> kDriverVersionNames = {{
    {"0", tds_family::fallback_to_5, ""},
    {"auto", tds_family::fallback_to_5, ""},
    {"4.2", tds_family::old_sql_server, ""},
    {"50", tds_family::other_server, ""},
    {"5.0", tds_family::other_server, ""},
    {"70", tds_family::sql_server_7, "7.0"},
    {"7.0", tds_family::sql_server_7, "7.0"},
    {"7.1", tds_family::sql_server_7, "7.1"},
    {"7.2", tds_family::sql_server_7, "7.2"},
    {"7.3", tds_family::sql_server_7, "7.3"},
    {"7.4", tds_family::sql_server_7, "7.4"},
}};

// A linear search for an exact match, so "AUTO", " 7.4" or "7" finds nothing and gives nullptr.
const tds_version_name* find_version_name(std::string_view name) {
  const auto* found = std::find_if(kDriverVersionNames.begin(), kDriverVersionNames.end(),
                                   [&](const tds_version_name& known) { return known.name == name; });
  return found == kDriverVersionNames.end() ? nullptr : found;
}

// Called only for the two refused families, so any row that is not fallback_to_5 here is "50" or
// "5.0".
std::string what_it_does(const tds_version_name& version) {
  if (version.family == tds_family::fallback_to_5) {
    return "lets the driver fall back to TDS 5.0 when SQL Server's 7.4 gets no answer in time";
  }
  return "asks for TDS 5.0";
}

}  // namespace

bool is_driver_tds_version_name(std::string_view name) { return find_version_name(name) != nullptr; }

std::string requested_tds_version(std::string_view server) {
  const std::optional<std::string> named = freetds_conf_tds_version(server);
  const tds_version_name* version = named ? find_version_name(*named) : nullptr;
  // Example: a freetds.conf "70" gives "7.0"; "5.0", "auto", an unknown name or no entry gives
  // kTdsVersion, "7.4".
  if (version == nullptr || version->family != tds_family::sql_server_7) return kTdsVersion;
  return std::string(version->written);
}

std::optional<std::string> tdsver_refusal() {
  const char* value = std::getenv("TDSVER");
  // No refusal when TDSVER is unset or names a version the driver does not know.
  const tds_version_name* version = value != nullptr ? find_version_name(value) : nullptr;
  if (version == nullptr) return std::nullopt;
  // "4.2" and every 7.x name pass, so only "0", "auto", "50" and "5.0" are refused.
  if (version->family != tds_family::fallback_to_5 && version->family != tds_family::other_server) return std::nullopt;
  return "Login not attempted: the TDSVER environment variable (\"" + std::string(value) + "\") " +
         what_it_does(*version) +
         ", and TDS 5.0 is the protocol of another kind of server, whose login to a server that does not answer "
         "never ends; set TDSVER to a version from 7.0 to 7.4 or remove it";
}

}  // namespace pb
