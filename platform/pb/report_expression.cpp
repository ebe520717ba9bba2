/*
 * Reads "<column>*<number>" expressions into a column name and a decimal factor, and renders
 * decimals through the fixed formats that fixed_places recognises, or as plain text otherwise.
 */
#include "platform/pb/report_expression.h"

#include "platform/pb/pbstring.h"

namespace pb {
namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// "0" gives 0 and "0.000" gives 3; "", "0.", "00" and "#,##0" give nullopt, so format_figure falls
// back to plain text for them.
std::optional<int> fixed_places(std::string_view format) {
  if (format.empty() || format.front() != '0') return std::nullopt;
  format.remove_prefix(1);
  if (format.empty()) return 0;
  if (format.front() != '.' || format.size() == 1) return std::nullopt;
  for (char c : format.substr(1)) {
    if (c != '0') return std::nullopt;
  }
  return static_cast<int>(format.size() - 1);
}

// Splits at the first "*" only, so "a*2*3" hands "2*3" to decimal::parse; the trimmed column part
// must be letters, digits or "_".
std::optional<scaled_column> parse_scaled_column(std::string_view expression) {
  const size_t star = expression.find('*');
  if (star == std::string_view::npos) return std::nullopt;
  const std::string column = Trim(expression.substr(0, star));
  if (column.empty()) return std::nullopt;
  for (char c : column) {
    if (!is_name_char(c)) return std::nullopt;
  }
  std::optional<decimal> factor = decimal::parse(expression.substr(star + 1));
  if (!factor) return std::nullopt;
  return scaled_column{column, *factor};
}

std::string format_figure(const decimal& value, std::string_view format) {
  if (std::optional<int> places = fixed_places(format)) return value.fixed_text(*places);
  return value.text();
}

}  // namespace pb
