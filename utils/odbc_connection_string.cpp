#include "utils/odbc_connection_string.h"

#include <utility>

namespace qdutils {
namespace {

bool fits_bare(std::string_view value) {
  if (value.empty() || value.find(';') != std::string_view::npos) return false;
  return value.front() != '{' && value.front() != ' ' && value.back() != ' ';
}

}  // namespace

std::optional<std::string> odbc_attribute_value(std::string_view value) {
  if (value.find('}') == std::string_view::npos) {
    std::string braced;
    braced.reserve(value.size() + 2);
    braced.push_back('{');
    braced.append(value);
    braced.push_back('}');
    return braced;
  }
  if (fits_bare(value)) return std::string(value);
  return std::nullopt;
}

std::optional<std::string> sql_login_connection_string(std::string_view driver,
                                                       std::string_view server,
                                                       std::string_view database,
                                                       std::string_view uid, std::string_view pwd) {
  const std::pair<const char*, std::string_view> attributes[] = {
      {"DRIVER", driver}, {"SERVER", server}, {"DATABASE", database}, {"UID", uid}, {"PWD", pwd}};
  std::string s;
  for (const auto& [keyword, value] : attributes) {
    std::optional<std::string> carried = odbc_attribute_value(value);
    if (!carried) return std::nullopt;
    // Every attribute ends with ";": the driver keeps a last closing brace
    // that nothing follows.
    s += keyword;
    s += '=';
    s += *carried;
    s += ';';
  }
  return s;
}

}  // namespace qdutils
