#include "platform/pb/temporary_name.h"

#include <sys/random.h>
#include <unistd.h>

#include <climits>
#include <ctime>

namespace pb {
namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kHidden = ".";
constexpr std::string_view kMark = ".xovreg-";
constexpr std::size_t kSuffixLength = 6;

// Six letters or digits that make a temporary name unlikely to be taken.
std::string random_suffix() {
  unsigned char bytes[kSuffixLength] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    const auto seed = static_cast<unsigned long>(::getpid()) ^ static_cast<unsigned long>(::clock());
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += kLetters[byte % kLetters.size()];
  return suffix;
}

// The leaf, or as much of it as leaves room for the rest of a temporary
// name within the longest name a folder holds.
std::string_view stem_of(std::string_view leaf) {
  constexpr std::size_t kRoom = NAME_MAX - kHidden.size() - kMark.size() - kSuffixLength;
  return leaf.substr(0, kRoom);
}

// The temporary name of the file `leaf` without its six letters and digits.
std::string prefix_of(std::string_view leaf) {
  return std::string(kHidden).append(stem_of(leaf)).append(kMark);
}

}  // namespace

std::string temporary_name(std::string_view leaf) { return prefix_of(leaf).append(random_suffix()); }

bool is_temporary_name_of(std::string_view name, std::string_view leaf) {
  const std::string prefix = prefix_of(leaf);
  if (name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix)) return false;
  return name.substr(prefix.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

}  // namespace pb
