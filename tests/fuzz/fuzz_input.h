#pragma once
// Splitting one fuzz input into the pieces a target needs: texts cut at a
// separator byte, so that a corpus file stays readable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view as_text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each `separator` byte into at most `parts` pieces (the
// last piece keeps the rest); missing pieces are empty.
inline std::vector<std::string> split(std::string_view input, char separator, size_t parts) {
  std::vector<std::string> out;
  while (out.size() + 1 < parts) {
    const size_t at = input.find(separator);
    if (at == std::string_view::npos) break;
    out.emplace_back(input.substr(0, at));
    input.remove_prefix(at + 1);
  }
  out.emplace_back(input);
  out.resize(parts);
  return out;
}

// Stops the run with a message when a property does not hold.
[[noreturn]] void fail(const char* what);

inline void check(bool holds, const char* what) {
  if (!holds) fail(what);
}

}  // namespace fuzz
