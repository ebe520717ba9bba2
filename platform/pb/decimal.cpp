#include "platform/pb/decimal.h"

#include <algorithm>
#include <array>

#include "platform/pb/pbstring.h"

namespace pb {
namespace {

constexpr __int128 ten = 10;

// 10^0 to 10^38, every power of ten a 128-bit integer holds.
constexpr std::array<__int128, 39> powers_of_ten = [] {
  std::array<__int128, 39> powers{};
  powers[0] = 1;
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * ten;
  return powers;
}();

__int128 power_of_ten(int n) { return powers_of_ten[static_cast<size_t>(n)]; }

constexpr __int128 digit_limit = powers_of_ten[decimal::max_digits];

__int128 magnitude(__int128 v) { return v < 0 ? -v : v; }

// Digits of v >= 0 (none for 0): the powers of ten not above it.
int digit_count(__int128 v) {
  return static_cast<int>(std::upper_bound(powers_of_ten.begin(), powers_of_ten.end(), v) - powers_of_ten.begin());
}

// The exact product of two coefficients, up to twice max_digits digits, as
// high * 10^max_digits + low; both halves stay below 10^max_digits.
struct wide_product {
  __int128 high = 0;
  __int128 low = 0;
};

constexpr int half_digits = decimal::max_digits / 2;

// Magnitudes of at most max_digits digits, cut in halves of half_digits so
// that no partial product or sum leaves 128 bits.
wide_product multiply(__int128 a, __int128 b) {
  const __int128 half = power_of_ten(half_digits);
  if (a < half && b < half) return {0, a * b};
  const __int128 a_high = a / half;
  const __int128 a_low = a % half;
  const __int128 b_high = b / half;
  const __int128 b_low = b % half;
  const __int128 middle = a_high * b_low + a_low * b_high;
  const __int128 low = a_low * b_low + middle % half * half;
  return {a_high * b_high + middle / half + low / digit_limit, low % digit_limit};
}

int digit_count(const wide_product& p) {
  return p.high != 0 ? decimal::max_digits + digit_count(p.high) : digit_count(p.low);
}

// The digit worth 10^n.
int digit_at(const wide_product& p, int n) {
  if (n >= 2 * decimal::max_digits) return 0;
  if (n >= decimal::max_digits) return static_cast<int>(p.high / power_of_ten(n - decimal::max_digits) % ten);
  return static_cast<int>(p.low / power_of_ten(n) % ten);
}

// p / 10^n without its remainder, for an n that leaves at most max_digits
// digits.
__int128 truncated(const wide_product& p, int n) {
  if (n >= 2 * decimal::max_digits) return 0;
  if (n >= decimal::max_digits) return p.high / power_of_ten(n - decimal::max_digits);
  return p.high * power_of_ten(decimal::max_digits - n) + p.low / power_of_ten(n);
}

// p / 10^n rounded half away from zero: the first digit dropped alone decides.
__int128 divide_rounding(const wide_product& p, int n) {
  const __int128 quotient = truncated(p, n);
  return n > 0 && digit_at(p, n - 1) >= 5 ? quotient + 1 : quotient;
}

// A coefficient v / 10^n, rounded by the same rule as a product.
__int128 divide_rounding(__int128 v, int n) {
  if (n <= 0) return v;
  const __int128 quotient = divide_rounding(wide_product{0, magnitude(v)}, n);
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

std::optional<decimal> decimal::times(const decimal& other) const { return times(other, scale_ + other.scale_); }

std::optional<decimal> decimal::times(const decimal& other, int places) const {
  const wide_product exact = multiply(magnitude(coefficient_), magnitude(other.coefficient_));
  const int exact_scale = scale_ + other.scale_;
  // Digits dropped: the places beyond `places`, and those beyond max_digits.
  const int dropped = std::max({exact_scale - std::max(places, 0), digit_count(exact) - max_digits, 0});
  if (dropped > exact_scale) return std::nullopt;
  const bool negative = (coefficient_ < 0) != (other.coefficient_ < 0);
  return from_rounded(divide_rounding(exact, dropped), exact_scale - dropped, negative);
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
  std::string text = digits_of(magnitude(r.coefficient_));
  text.append(static_cast<size_t>(places - r.scale_), '0');
  if (text.size() <= static_cast<size_t>(places)) text.insert(0, static_cast<size_t>(places) + 1 - text.size(), '0');
  if (places > 0) text.insert(text.size() - static_cast<size_t>(places), 1, '.');
  if (r.coefficient_ < 0) text.insert(0, 1, '-');
  return text;
}

}  // namespace pb
