#pragma once
// The whole content of a file, byte for byte; empty when it cannot be read.
// And how often a piece occurs in a text (a line in a log, say).
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace xov_test {

inline std::string read_text_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

}  // namespace xov_test
