#pragma once
// The plain decimal text of a double: the fewest significant digits that read
// back as the same double, written out without an exponent.
#include <optional>
#include <string>

namespace pb {

// 1e23 gives "100000000000000000000000" (not the double's exact binary value
// 99999999999999991611392), 1e-7 gives "0.0000001", -2.5 gives "-2.5";
// nothing for an infinity or NaN.
std::optional<std::string> shortest_decimal_text(double value);

}  // namespace pb
