#include "utils/odbc_connection_string.h"

namespace qdutils {

std::string odbc_braced(std::string_view value) {
  std::string out = "{";
  for (char c : value) {
    out.push_back(c);
    if (c == '}') out.push_back('}');
  }
  out.push_back('}');
  return out;
}

std::string sql_login_connection_string(std::string_view driver, std::string_view server,
                                        std::string_view database, std::string_view uid,
                                        std::string_view pwd) {
  std::string s = "DRIVER=" + odbc_braced(driver);
  s += ";SERVER=" + odbc_braced(server);
  s += ";DATABASE=" + odbc_braced(database);
  s += ";UID=" + odbc_braced(uid);
  s += ";PWD=" + odbc_braced(pwd);
  return s;
}

}  // namespace qdutils
