#pragma once
// Text rules shared by the customer-display drivers. Every count is in bytes
// of the code page 936 text; a Chinese character counts two and a cut at a
// fixed width can fall inside one.
#include <cstdint>
#include <string>
#include <string_view>

namespace display_text {

// A piece of bytes ends at its first zero byte.
std::string_view piece(std::string_view bytes);
// Without its leading and trailing spaces the text has at most 12 bytes when
// it holds a point ("."), at most 11 when it does not.
bool passes_length_rule(std::string_view text);
// The amount byte map: "0"-"9", "." and "-" kept, every other byte ";".
std::string amount_bytes(std::string_view text);
// The bytes from the first to the last non-blank (spaces only), nothing for
// a text of blanks: the part of an amount that the amount displays send.
std::string_view between_blanks(std::string_view text);
// The last n bytes of n spaces followed by the text; empty for n < 1.
std::string right_aligned(std::string_view text, int32_t n);
// The first n bytes of the text followed by n spaces; empty for n < 1.
std::string left_aligned(std::string_view text, int32_t n);
// The integer in decimal, a minus sign first when negative: 0 is "0", -1 is "-1".
std::string decimal_digits(int64_t value);
// The upper and the lower line of the ESC "Q" displays: ESC "Q" "A" (or
// "B"), the text up to its first zero byte, CR.
std::string upper_line(std::string_view text);
std::string lower_line(std::string_view text);
// The byte of a lamp or state value 0..255; values outside that range are
// clamped into it (below 0 gives 0, above 255 gives 255).
char lamp_byte(int32_t value);

}  // namespace display_text
