/*
 * Builds one "key=value;" attribute, choosing the braced or bare form of the value, or refusing
 * it.
 */
#include "platform/pb/odbc_attribute.h"

namespace pb {
namespace {

bool fits_bare(std::string_view value) {
  if (value.empty() || value.find(';') != std::string_view::npos) return false;
  return value.front() != '{' && value.front() != ' ' && value.back() != ' ';
}

// The value as both readers take it back whole, or nullopt.
std::optional<std::string> odbc_attribute_value(std::string_view value) {
  // Without "}", braces hold anything, e.g. "a;b" becomes "{a;b}".
  if (value.find('}') == std::string_view::npos) {
    std::string braced;
    braced.reserve(value.size() + 2);
    braced.push_back('{');
    braced.append(value);
    braced.push_back('}');
    return braced;
  }
  // A value with "}" passes bare only without ";" or blanks or braces at its ends, e.g. "x}y".
  if (fits_bare(value)) return std::string(value);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> odbc_attribute(std::string_view key, std::string_view value) {
  std::optional<std::string> carried = odbc_attribute_value(value);
  if (!carried) return std::nullopt;
  return std::string(key) + '=' + *carried + ';';
}

}  // namespace pb
