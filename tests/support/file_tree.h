#pragma once
// Every name below a folder, with the text of each link, sorted: a file
// appearing or a link turning into a file shows as a difference.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace xov_test {

inline std::vector<std::string> tree_with_links(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) name += " -> " + std::filesystem::read_symlink(entry.path()).string();
    out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace xov_test
