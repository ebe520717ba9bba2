#include "platform/pb/decimal.h"

#include <algorithm>

#include "platform/pb/pbstring.h"

namespace pb {
namespace {

constexpr __int128 ten = 10;

__int128 power_of_ten(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= ten;
  return p;
}

const __int128 digit_limit = power_of_ten(decimal::max_digits);

__int128 magnitude(__int128 v) { return v < 0 ? -v : v; }

// v / 10^n rounded half away from zero.
__int128 divide_rounding(__int128 v, int n) {
  if (n <= 0) return v;
  const __int128 divisor = power_of_ten(std::min(n, 38));
  __int128 quotient = magnitude(v) / divisor;
  if ((magnitude(v) % divisor) * 2 >= divisor) ++quotient;
  return v < 0 ? -quotient : quotient;
}

std::string digits_of(__int128 v) {
  std::string out;
  do {
    out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(v % ten)));
    v /= ten;
  } while (v != 0);
  return out;
}

}  // namespace

decimal::decimal(int64_t value) : coefficient_(value), scale_(0) {}

std::optional<decimal> decimal::parse(std::string_view text) {
  const number_parts parts = parse_number(text);
  if (!parts.valid) return std::nullopt;
  std::string_view whole = parts.whole;
  const std::string_view fraction = parts.fraction;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() > static_cast<size_t>(max_digits)) return std::nullopt;
  const size_t kept = std::min(fraction.size(), static_cast<size_t>(max_digits) - whole.size());
  __int128 coefficient = 0;
  for (char c : whole) coefficient = coefficient * ten + (c - '0');
  for (char c : fraction.substr(0, kept)) coefficient = coefficient * ten + (c - '0');
  if (kept < fraction.size() && fraction[kept] >= '5') ++coefficient;
  return from_rounded(coefficient, static_cast<int>(kept), parts.negative);
}

decimal decimal::from_text(std::string_view text) { return parse(text).value_or(decimal()); }

std::optional<decimal> decimal::times(const decimal& other) const {
  // Drop fraction digits of the operand with more of them until the product
  // fits in 128 bits.
  decimal left = *this;
  decimal right = other;
  __int128 product = 0;
  while (__builtin_mul_overflow(left.coefficient_, right.coefficient_, &product)) {
    decimal& cut = left.scale_ >= right.scale_ ? left : right;
    if (cut.scale_ == 0) return std::nullopt;
    cut = cut.rounded(cut.scale_ - 1);
  }
  int scale = left.scale_ + right.scale_;
  while (magnitude(product) >= digit_limit) {
    if (scale == 0) return std::nullopt;
    product = divide_rounding(product, 1);
    --scale;
  }
  return decimal(product, scale).normalized();
}

std::optional<decimal> decimal::from_rounded(__int128 value, int scale, bool negative) {
  // Rounding up may carry to 10^max_digits, a digit too many; its last digit
  // is a zero and goes with one place.
  if (value == digit_limit && scale > 0) {
    value /= ten;
    --scale;
  }
  if (value >= digit_limit) return std::nullopt;
  return decimal(negative ? -value : value, scale).normalized();
}

decimal decimal::rounded(int places) const {
  if (places < 0) places = 0;
  if (scale_ <= places) return *this;
  return decimal(divide_rounding(coefficient_, scale_ - places), places);
}

decimal decimal::normalized() const {
  decimal out = *this;
  while (out.scale_ > 0 && out.coefficient_ % ten == 0) {
    out.coefficient_ /= ten;
    --out.scale_;
  }
  return out;
}

bool decimal::operator==(const decimal& other) const {
  const decimal a = normalized();
  const decimal b = other.normalized();
  return a.coefficient_ == b.coefficient_ && a.scale_ == b.scale_;
}

std::string decimal::text() const {
  const decimal n = normalized();
  return n.fixed_text(n.scale_);
}

std::string decimal::fixed_text(int places) const {
  if (places < 0) places = 0;
  const decimal r = rounded(places);
  std::string digits = digits_of(magnitude(r.coefficient_));
  digits.append(static_cast<size_t>(places - r.scale_), '0');
  if (digits.size() <= static_cast<size_t>(places)) digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
  std::string out = r.coefficient_ < 0 ? "-" : "";
  out += digits.substr(0, digits.size() - static_cast<size_t>(places));
  if (places > 0) out += "." + digits.substr(digits.size() - static_cast<size_t>(places));
  return out;
}

}  // namespace pb
