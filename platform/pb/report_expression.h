#pragma once
// The computed-field expressions and display formats a report evaluates
// itself: a column times a number ("amount*0.85", "qty * -1.5") and the
// fixed formats "0", "0.0", "0.00", ... Figures are decimal throughout.
#include <optional>
#include <string>
#include <string_view>

#include "platform/pb/decimal.h"

namespace pb {

struct scaled_column {
  std::string column;
  decimal factor;
};

// The parts of "<column>*<number>" (blanks allowed around "*"); nullopt for
// any other expression.
std::optional<scaled_column> parse_scaled_column(std::string_view expression);

// Digits after the point of a fixed format ("0.00" gives 2); nullopt for
// any other format.
std::optional<int> fixed_places(std::string_view format);

// The value shown through a display format: a fixed format rounds to its
// digits after the point, halves away from zero; any other format (or none)
// shows the plain decimal text.
std::string format_figure(const decimal& value, std::string_view format);

}  // namespace pb
