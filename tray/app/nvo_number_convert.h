#pragma once
// Numbers written as text, converted between the radixes 2, 8, 10 and 16,
// always by way of a binary text (most significant bit first). Hexadecimal
// output is upper case. A radix other than those four shows "不正确的进制参数!"
// and gives the input back.
#include <cstdint>
#include <string>

class nvo_number_convert {
 public:
  // as_num in radix ai_type as a binary text. Octal and hexadecimal digits
  // keep their full 3 or 4 bits; bytes that are not digits of the radix are
  // skipped. Decimal text converts through Long() (not a number: 0); a
  // negative decimal gives the 32 bits of its two's complement.
  std::string uf_other2binary(const std::string& as_num, int16_t ai_type);
  // The binary text as_num in radix ai_type. For 10 every byte other than "0"
  // is a one bit and the value wraps at 32 bits; for 8 and 16 the text is
  // first padded with "0" to a multiple of 3 / 8 bytes.
  std::string uf_binary2other(const std::string& as_num, int16_t ai_type);
  // as_num from radix ai_type1 to radix ai_type2; the empty text for a
  // target or source radix it does not know.
  std::string uf_number_convert(const std::string& as_num, int16_t ai_type1, int16_t ai_type2);
};
