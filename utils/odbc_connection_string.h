#pragma once
// The login test's connection string, each value carried by the rule of
// platform/pb/odbc_attribute.h that the program's own connection follows.
#include <optional>
#include <string>
#include <string_view>

namespace qdutils {

// "DRIVER=…;SERVER=…;DATABASE=…;UID=…;PWD=…;TDS_Version=…;" (the version
// requested_tds_version() of platform/pb/tds_version.h), or nullopt when a
// value cannot be carried whole.
std::optional<std::string> sql_login_connection_string(std::string_view driver,
                                                       std::string_view server,
                                                       std::string_view database,
                                                       std::string_view uid, std::string_view pwd);

}  // namespace qdutils
