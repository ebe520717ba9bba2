// Decimal numbers: texts rounded to the digits a decimal keeps.
#include "platform/pb/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::optional<std::string> text_of(const std::optional<pb::decimal>& value) {
  if (!value) return std::nullopt;
  return value->text();
}

std::optional<std::string> expected(const char* text) {
  if (text == nullptr) return std::nullopt;
  return text;
}

TEST(Decimal, ParsingRoundsDigitsBeyondTheLimitOnce) {
  struct parse_case {
    const char* text;
    const char* parsed;  // nullptr: no decimal
  };
  const parse_case cases[] = {
      {" -12.50 ", "-12.5"},
      {"1.23456789012345678901234567849", "1.234567890123456789012345678"},
      {"0.000000000000000000000000000049", "0"},
      {"0.00000000000000000000000000005", "0.0000000000000000000000000001"},
      {"00000000000000000000000000000001.5", "1.5"},
      // Rounding up to a 29th digit leaves one place fewer.
      {"0.99999999999999999999999999995", "1"},
      {"-0.99999999999999999999999999995", "-1"},
      {"99999999999999.999999999999995", "100000000000000"},
      {"9999999999999999999999999999.5", nullptr},
      {"99999999999999999999999999999", nullptr},
  };
  for (const parse_case& c : cases) {
    EXPECT_EQ(text_of(pb::decimal::parse(c.text)), expected(c.parsed)) << c.text;
  }
}

}  // namespace
