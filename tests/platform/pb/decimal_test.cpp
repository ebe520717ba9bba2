// Decimal numbers: texts rounded to the digits a decimal keeps, and products
// against exact arithmetic. The generated table holds each product rounded
// once from its exact value, both as the decimal's own text and as a fixed
// format with two digits after the point shows it.
#include "platform/pb/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/pb/decimal_product_cases.h"

namespace {

std::optional<std::string> text_of(const std::optional<pb::decimal>& value) {
  if (!value) return std::nullopt;
  return value->text();
}

std::optional<std::string> two_places_of(const std::optional<pb::decimal>& value) {
  if (!value) return std::nullopt;
  return value->fixed_text(2);
}

std::optional<std::string> expected(const char* text) {
  if (text == nullptr) return std::nullopt;
  return text;
}

TEST(Decimal, ProductsAreTheExactProductRoundedOnce) {
  for (const decimal_product_case& c : decimal_product_cases) {
    const std::optional<pb::decimal> left = pb::decimal::parse(c.left);
    const std::optional<pb::decimal> right = pb::decimal::parse(c.right);
    ASSERT_TRUE(left && right) << c.left << " * " << c.right;
    EXPECT_EQ(text_of(left->times(*right)), expected(c.text)) << c.left << " * " << c.right;
    EXPECT_EQ(text_of(right->times(*left)), expected(c.text)) << c.right << " * " << c.left;
    EXPECT_EQ(two_places_of(left->times(*right, 2)), expected(c.two_places)) << c.left << " * " << c.right;
    EXPECT_EQ(two_places_of(right->times(*left, 2)), expected(c.two_places)) << c.right << " * " << c.left;
  }
}

TEST(Decimal, ProductsRoundToTheirPlacesHalvesAwayFromZero) {
  struct places_case {
    const char* left;
    const char* right;
    int places;
    const char* text;
  };
  const places_case cases[] = {
      {"2.675", "1", 2, "2.68"},
      {"-2.675", "1", 2, "-2.68"},
      {"-0.001", "1", 2, "0"},
      {"12.5", "1.2", 0, "15"},
      {"0.5", "0.2499999999999999999999999999", 0, "0"},
      {"0.5", "0.2499999999999999999999999999", 2, "0.12"},
      {"0.5", "0.2499999999999999999999999999", 3, "0.125"},
      {"-0.5", "0.2499999999999999999999999999", 28, "-0.125"},
      // The whole part leaves room for one digit after the point only.
      {"99999999999999999999999999.9", "1.005", 2, "100499999999999999999999999.9"},
      {"0.9999999999999999999999999999", "0.9999999999999999999999999999", 2, "1"},
      {"0.9999999999999999999999999999", "0.9999999999999999999999999999", 0, "1"},
      // Thirty nines round up to a 29th digit, which leaves one place fewer.
      {"0.999999999999999", "1.000000000000001", 28, "1"},
  };
  for (const places_case& c : cases) {
    EXPECT_EQ(text_of(pb::decimal::parse(c.left)->times(*pb::decimal::parse(c.right), c.places)), c.text)
        << c.left << " * " << c.right << " at " << c.places;
  }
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
