/*
 * Converts numeric text between the radixes 2, 8, 10 and 16 by always passing through a binary
 * digit string. uf_other2binary expands the source into bits, uf_binary2other regroups or sums
 * them, and uf_number_convert chains the two after checking both radixes. Decimal values are held
 * in 32 bits, so larger ones wrap. An unknown radix in either helper shows the information box and
 * returns the input unchanged.
 */
#include "tray/app/nvo_number_convert.h"

#include "platform/pb/messagebox.h"
#include "platform/pb/pbstring.h"

namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";

void show_bad_radix() { pb::MessageBox("提示信息", "不正确的进制参数!", pb::Information, pb::OK); }

std::string bits_of(uint32_t value, int width) {
  std::string bits;
  for (int i = width - 1; i >= 0; --i) bits += ((value >> i) & 1U) ? '1' : '0';
  return bits;
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string octal_to_binary(const std::string& digits) {
  std::string bits;
  for (char c : digits) {
    if (c >= '0' && c <= '7') bits += bits_of(static_cast<uint32_t>(c - '0'), 3);
  }
  return bits;
}

std::string hex_to_binary(const std::string& digits) {
  std::string bits;
  for (char c : digits) {
    int v = digit_value(c);
    if (v >= 0) bits += bits_of(static_cast<uint32_t>(v), 4);
  }
  return bits;
}

// Repeated halving of the value; a negative value is taken as its 32-bit
// two's complement, so that the steps always end.
std::string decimal_to_binary(const std::string& text) {
  // pb::Long parses the text, and the cast turns -1 into 0xFFFFFFFF, which is 32 one bits. "6"
  // gives "110", and 0 still gives "0" because the do-while runs once.
  uint32_t value = static_cast<uint32_t>(pb::Long(text));
  std::string bits;
  do {
    bits.insert(bits.begin(), (value % 2) ? '1' : '0');
    value /= 2;
  } while (value != 0);
  return bits;
}

std::string pad_front(const std::string& bits, size_t multiple) {
  // This is the number of zeros needed to reach the next multiple. Five bits with multiple 3 need
  // (3-2)%3 = 1, while six bits need (3-0)%3 = 0 rather than 3.
  size_t missing = (multiple - bits.size() % multiple) % multiple;
  return std::string(missing, '0') + bits;
}

std::string binary_to_octal(const std::string& bits) {
  std::string padded = pad_front(bits, 3);
  std::string out;
  for (size_t i = 0; i < padded.size(); i += 3) {
    // "1101" pads to "001101", whose groups give the digits 1 and 5, so the result is "15".
    int32_t value = 4 * pb::Long(padded.substr(i, 1)) + 2 * pb::Long(padded.substr(i + 1, 1)) +
                    pb::Long(padded.substr(i + 2, 1));
    out += std::to_string(value);
  }
  return out;
}

std::string binary_to_decimal(const std::string& bits) {
  uint32_t value = 0;
  for (char c : bits) value = value * 2 + (c != '0' ? 1U : 0U);
  // The sum is read as signed, so 32 one bits print as "-1", which matches decimal_to_binary's
  // negative case.
  return std::to_string(static_cast<int32_t>(value));
}

// Groups that are not four binary digits append nothing.
std::string binary_to_hex(const std::string& bits) {
  // Padding to 8 keeps whole bytes. "101" becomes "00000101" and yields "05", so short values gain
  // a leading zero digit.
  std::string padded = pad_front(bits, 8);
  std::string out;
  for (size_t i = 0; i < padded.size(); i += 4) {
    std::string group = padded.substr(i, 4);
    if (group.find_first_not_of("01") != std::string::npos) continue;
    out += kHexDigits[std::stoi(group, nullptr, 2)];
  }
  return out;
}

bool is_radix(int16_t radix) { return radix == 2 || radix == 8 || radix == 10 || radix == 16; }

}  // namespace

std::string nvo_number_convert::uf_other2binary(const std::string& as_num, int16_t ai_type) {
  switch (ai_type) {
    case 2: return as_num;
    case 8: return octal_to_binary(as_num);
    case 10: return decimal_to_binary(as_num);
    case 16: return hex_to_binary(as_num);
    default: break;
  }
  show_bad_radix();
  return as_num;
}

std::string nvo_number_convert::uf_binary2other(const std::string& as_num, int16_t ai_type) {
  switch (ai_type) {
    case 2: return as_num;
    case 8: return binary_to_octal(as_num);
    case 10: return binary_to_decimal(as_num);
    case 16: return binary_to_hex(as_num);
    default: break;
  }
  show_bad_radix();
  return as_num;
}

std::string nvo_number_convert::uf_number_convert(const std::string& as_num, int16_t ai_type1, int16_t ai_type2) {
  // A target of 2 is handled before any radix check, so an unknown source radix here shows the box
  // and returns as_num rather than the empty text.
  if (ai_type2 == 2) return uf_other2binary(as_num, ai_type1);
  if (!is_radix(ai_type2) || !is_radix(ai_type1)) return {};
  // Equal radixes return the text untouched, keeping any stray bytes and leading zeros.
  if (ai_type1 == ai_type2) return as_num;
  if (ai_type1 == 2) return uf_binary2other(as_num, ai_type2);
  std::string ls_temp = uf_other2binary(as_num, ai_type1);
  return uf_binary2other(ls_temp, ai_type2);
}
