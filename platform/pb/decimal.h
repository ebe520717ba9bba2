#pragma once
// The runtime's decimal number: a signed coefficient of at most 28 digits and
// a count of digits after the point, so that 0.85 or 12.345 are held exactly
// and arithmetic on them involves no binary fractions. Text follows the
// runtime's number syntax (pb::IsNumber: optional sign, digits, at most one
// point, blanks around); an exponent is no number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

class decimal {
 public:
  static constexpr int max_digits = 28;

  decimal() = default;
  // The whole number `value`.
  explicit decimal(int64_t value);

  // Null when the text is no number or has more than max_digits digits
  // before the point (digits after the point beyond max_digits are rounded
  // away).
  static std::optional<decimal> parse(std::string_view text);
  // The runtime's Dec(): as parse, but 0 for text that is no number.
  static decimal from_text(std::string_view text);

  // The exact product rounded once, halves away from zero, to max_digits
  // digits; null when its whole part needs more than max_digits digits.
  std::optional<decimal> times(const decimal& other) const;
  // As above, but rounded (still once) to at most `places` digits after the
  // point: the product as a fixed format shows it.
  std::optional<decimal> times(const decimal& other, int places) const;
  // Rounded to `places` digits after the point, halves away from zero.
  decimal rounded(int places) const;

  bool is_zero() const { return coefficient_ == 0; }
  bool operator==(const decimal& other) const;

  // Plain text without trailing zeros after the point: "0.85", "1.2", "-3", "0".
  std::string text() const;
  // Text with exactly `places` digits after the point (rounded as above).
  std::string fixed_text(int places) const;

 private:
  decimal(__int128 coefficient, int scale) : coefficient_(coefficient), scale_(scale) {}
  // A rounded magnitude `value` of at most max_digits digits, or of
  // 10^max_digits when rounding carried; null when it does not fit.
  static std::optional<decimal> from_rounded(__int128 value, int scale, bool negative);
  decimal normalized() const;

  __int128 coefficient_ = 0;
  int scale_ = 0;  // digits after the point
};

}  // namespace pb
