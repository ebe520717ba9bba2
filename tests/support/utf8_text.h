#pragma once
// Test support: the UTF-8 bytes of a text written in the test's source, as a
// file system on a UTF-8 desktop names files; plain literals in these sources
// are code page 936.
#include <string>
#include <string_view>

namespace xov_test {

inline std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

}  // namespace xov_test
