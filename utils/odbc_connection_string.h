#pragma once
// Connection strings for the ODBC driver manager. Every value is put in
// braces with any closing brace doubled, so a value cannot end its
// attribute early or add another one.
#include <string>
#include <string_view>

namespace qdutils {

std::string odbc_braced(std::string_view value);

// DRIVER, SERVER, DATABASE, UID and PWD, in that order.
std::string sql_login_connection_string(std::string_view driver, std::string_view server,
                                        std::string_view database, std::string_view uid,
                                        std::string_view pwd);

}  // namespace qdutils
