#include "utils/odbc_data_source.h"

#include <odbcinst.h>

#include <string>
#include <utility>
#include <vector>

namespace qdutils {
namespace {

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

bool has_control(std::string_view text) {
  for (char c : text) {
    if (is_control(c)) return true;
  }
  return false;
}

using Values = std::vector<std::pair<std::string, std::string>>;

Values values_for(std::string_view dir_view, DatabaseEngine engine) {
  std::string dir(dir_view);
  std::string n = engine == DatabaseEngine::version8 ? "8" : "7";
  Values values = {{"AutoStop", "Yes"},
                   {"DatabaseFile", dir + "/qdpos.db"},
                   {"start", dir + "/dbeng" + n + ".exe -Q"},
                   {"driver", dir + "/dbodbc" + n + ".dll"},
                   {"databasename", "qdpos"}};
  if (engine == DatabaseEngine::version8) values.emplace_back("EngineName", "qdpos");
  return values;
}

// The installer's configuration mode is process-wide; it is put back after
// the writes.
class UserDsnMode {
 public:
  UserDsnMode() { SQLSetConfigMode(ODBC_USER_DSN); }
  ~UserDsnMode() { SQLSetConfigMode(ODBC_BOTH_DSN); }
  UserDsnMode(const UserDsnMode&) = delete;
  UserDsnMode& operator=(const UserDsnMode&) = delete;
};

}  // namespace

bool is_safe_data_source_name(std::string_view name) {
  if (name.empty() || has_control(name)) return false;
  // The file's reader trims a section name, so a name with a blank at either
  // end would never be found again: each value would start another empty
  // section and be lost.
  if (name.front() == ' ' || name.back() == ' ') return false;
  return name.find_first_of("[]=\\") == std::string_view::npos;
}

bool write_local_data_source(std::string_view name, std::string_view dir, DatabaseEngine engine) {
  // A line break in the directory would start a new key of its own.
  if (!is_safe_data_source_name(name) || has_control(dir)) return false;
  std::string section(name);
  UserDsnMode mode;
  for (const auto& [key, value] : values_for(dir, engine)) {
    if (!SQLWritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), "odbc.ini")) {
      return false;
    }
  }
  return true;
}

}  // namespace qdutils
