#pragma once
// One value of a DataStore row: null, text (code page 936 bytes) or number.
#include <string>
#include <variant>

namespace pb {

using item = std::variant<std::monostate, std::string, double>;

inline bool item_is_null(const item& value) { return std::holds_alternative<std::monostate>(value); }

}  // namespace pb
