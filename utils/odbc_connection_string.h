#pragma once
// Connection strings for the ODBC driver manager and the FreeTDS driver.
// The two read a braced value differently: the manager ends it at the first
// "}" that is not doubled, the driver at the first "};" and without undoing
// doubled braces. So a value without "}" goes in braces, a value with "}"
// but no ";" (nor a leading "{" or blank at either end) goes bare, and a
// value with both cannot be carried as one attribute by both readers.
#include <optional>
#include <string>
#include <string_view>

namespace qdutils {

// The value as both readers take it back whole, or nullopt.
std::optional<std::string> odbc_attribute_value(std::string_view value);

// "DRIVER=…;SERVER=…;DATABASE=…;UID=…;PWD=…;", or nullopt when a value
// cannot be carried whole.
std::optional<std::string> sql_login_connection_string(std::string_view driver,
                                                       std::string_view server,
                                                       std::string_view database,
                                                       std::string_view uid, std::string_view pwd);

}  // namespace qdutils
