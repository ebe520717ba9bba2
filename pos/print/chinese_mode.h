#pragma once
// Chinese-character mode of the receipt printers that need it: FS "&"
// (1C 26) switches it on, FS "." (1C 2E) back off.
#include <string>
#include <string_view>

namespace receipt {

// The codes around each run of bytes of 128 or more. Each byte is judged by
// itself (a trail byte below 128 ends the run), and a text that ends inside
// a run ends with FS ".".
std::string wrap_chinese_mode(std::string_view text);

}  // namespace receipt
