#pragma once
// POS mainboards whose cash drawer the drawer library drives, by the model
// name of the drawer setting and the type number the library takes. The
// drawer set-up and the drawer opening keep tables of their own.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct mainboard_drawer {
  std::string_view name;
  int16_t type;
};

// The type number of the mainboard of that name in the table (names compare
// byte for byte), or none.
inline std::optional<int16_t> mainboard_type(std::span<const mainboard_drawer> boards, std::string_view name) {
  for (const mainboard_drawer& board : boards) {
    if (name == board.name) return board.type;
  }
  return std::nullopt;
}
