/*
 * Wraps each run of high bytes in the printer's Chinese-mode switch codes in one pass, tracking
 * whether a run is open.
 */
#include "pos/print/chinese_mode.h"

namespace receipt {
namespace {

constexpr std::string_view kChineseOn = "\x1c&";
constexpr std::string_view kChineseOff = "\x1c.";

bool is_high(char c) { return static_cast<unsigned char>(c) >= 128; }

}  // namespace

std::string wrap_chinese_mode(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 8);
  bool chinese = false;
  for (char c : text) {
    // Example: "A", 0xB0, 0xA1, "B" gives "A", FS "&", both bytes, FS ".", "B".
    if (is_high(c) != chinese) result += chinese ? kChineseOff : kChineseOn;
    chinese = is_high(c);
    result.push_back(c);
  }
  if (chinese) result += kChineseOff;
  return result;
}

}  // namespace receipt
