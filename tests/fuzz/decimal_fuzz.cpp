// Decimal numbers against a reference on digit strings: a text reads as its
// digits rounded once, halves away from zero, to the most places at which at
// most 28 digits remain; a product is the exact product by long
// multiplication, rounded the same way. Input: "<left>*<right>*<places>".
#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/pb/decimal.h"
#include "platform/pb/pbstring.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The most significant digits a value may keep. This is the limit that fitted enforces.
constexpr size_t kMaxDigits = 28;

// digits * 10^-scale, the digits without leading zeros ("" for zero).
struct exact_number {
  bool negative = false;
  // The digits of the number with the point removed: 12.50 reads as "1250" with scale 2.
  std::string digits;
  int scale = 0;
};

std::string without_leading_zeros(const std::string& digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "" : digits.substr(first);
}

// Adds one to a digit string, carrying leftwards: "199" becomes "200", "99" becomes "100", and ""
// (zero) becomes "1".
std::string plus_one(std::string digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

// Rounded to `places` digits after the point, halves away from zero.
exact_number rounded(const exact_number& n, int places) {
  // Example: "12345" at scale 3 (12.345) rounded to 2 places drops one digit, leaving "1234". The
  // dropped digit is '5', so the result is "1235" at scale 2, which is 12.35. Only the magnitude
  // is rounded, so negative halves also move away from zero.
  if (n.scale <= places) return n;
  const size_t dropped = static_cast<size_t>(n.scale - places);
  exact_number out{n.negative, "", places};
  // When more digits are dropped than exist, the first dropped position is an implicit leading
  // zero, so the value is below half a unit and rounds to zero. When the counts are equal, as with
  // "5" at scale 1 rounded to 0 places, the result is "" plus one, which is "1".
  if (n.digits.size() < dropped) return out;
  out.digits = n.digits.substr(0, n.digits.size() - dropped);
  if (n.digits[n.digits.size() - dropped] >= '5') out.digits = plus_one(out.digits);
  return out;
}

// Rounded to the most places, at most `places`, that leave at most 28 digits.
std::optional<exact_number> fitted(const exact_number& n, int places) {
  // The digit count is checked after rounding, because rounding can add a digit (9.99 becomes
  // 10.0). The result is empty only if even 0 places leaves more than 28 digits.
  for (int kept = std::min(n.scale, places); kept >= 0; --kept) {
    const exact_number r = rounded(n, kept);
    if (r.digits.size() <= kMaxDigits) return r;
  }
  return std::nullopt;
}

std::optional<exact_number> read(const std::string& text) {
  const pb::number_parts parts = pb::parse_number(text);
  if (!parts.valid) return std::nullopt;
  const std::string whole = without_leading_zeros(parts.whole);
  // The whole digits use up the budget, so 123 followed by a 30-digit fraction keeps at most 25
  // places.
  if (whole.size() > kMaxDigits) return std::nullopt;
  const exact_number exact{parts.negative, without_leading_zeros(parts.whole + parts.fraction),
                           static_cast<int>(parts.fraction.size())};
  return fitted(exact, static_cast<int>(kMaxDigits - whole.size()));
}

exact_number product(const exact_number& a, const exact_number& b) {
  // Long multiplication: digit i times digit j adds to cell i + j + 1, leaving cell 0 for the
  // final carry. For 12 * 34 the cells are [0,3,10,8]; carrying right to left gives "0408", which
  // becomes "408".
  std::vector<int> sum(a.digits.size() + b.digits.size(), 0);
  for (size_t i = 0; i < a.digits.size(); ++i) {
    for (size_t j = 0; j < b.digits.size(); ++j) sum[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
  }
  for (size_t k = sum.size(); k-- > 1;) {
    sum[k - 1] += sum[k] / 10;
    sum[k] %= 10;
  }
  std::string digits;
  for (int d : sum) digits += static_cast<char>('0' + d);
  return {a.negative != b.negative, without_leading_zeros(digits), a.scale + b.scale};
}

std::string fixed_text(const exact_number& n, int places) {
  std::string text = n.digits + std::string(static_cast<size_t>(places - n.scale), '0');
  // Pads so that at least one digit stands before the point: "5" at 2 places becomes "005", which
  // becomes "0.05", and zero at 0 places becomes "0". The caller's places must be at least
  // n.scale.
  if (text.size() <= static_cast<size_t>(places)) text.insert(0, static_cast<size_t>(places) + 1 - text.size(), '0');
  if (places > 0) text.insert(text.size() - static_cast<size_t>(places), 1, '.');
  // Zero is never printed as "-0".
  if (n.negative && !n.digits.empty()) text.insert(0, 1, '-');
  return text;
}

std::string plain_text(const exact_number& n) {
  std::string text = fixed_text(n, n.scale);
  if (n.scale == 0) return text;
  // Trims trailing fraction zeros and a bare point: "1250" at scale 2 gives "12.50", then "12.5".
  // Integers return early so that "100" keeps its zeros.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Both overloads map "no value" to nullopt, so a refusal by the library compares equal only to a
// refusal by the reference.
std::optional<std::string> text_of(const std::optional<pb::decimal>& value, std::optional<int> places) {
  if (!value) return std::nullopt;
  return places ? value->fixed_text(*places) : value->text();
}

std::optional<std::string> text_of(const std::optional<exact_number>& value, std::optional<int> places) {
  if (!value) return std::nullopt;
  return places ? fixed_text(*value, *places) : plain_text(*value);
}

int places_from(const std::string& text) {
  // Anything other than one or two plain digits means 2 places, so places lies in 0..99.
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return 2;
  return std::stoi(text);
}

void check_product(const pb::decimal& left, const pb::decimal& right, const exact_number& exact, int places) {
  // Rounding the exact product once, rather than rounding to 28 digits and then to the places, is
  // what tells a single rounding apart from a double one.
  fuzz::check(text_of(left.times(right), std::nullopt) == text_of(fitted(exact, INT_MAX), std::nullopt),
              "product rounded once to 28 digits");
  fuzz::check(text_of(left.times(right, places), places) == text_of(fitted(exact, places), places),
              "product rounded once to the places shown");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = fuzz::split(fuzz::as_text(data, size), '*', 3);
  const int places = places_from(parts[2]);
  const std::optional<pb::decimal> left = pb::decimal::parse(parts[0]);
  const std::optional<pb::decimal> right = pb::decimal::parse(parts[1]);
  const std::optional<exact_number> left_exact = read(parts[0]);
  const std::optional<exact_number> right_exact = read(parts[1]);
  fuzz::check(text_of(left, std::nullopt) == text_of(left_exact, std::nullopt), "left text read");
  fuzz::check(text_of(right, std::nullopt) == text_of(right_exact, std::nullopt), "right text read");
  // Both operands are present past this point, and so are their references, because the text
  // checks above abort when only one side parses.
  if (!left || !right) return 0;
  fuzz::check(left->fixed_text(places) == fixed_text(rounded(*left_exact, places), places), "fixed text");
  const exact_number exact = product(*left_exact, *right_exact);
  check_product(*left, *right, exact, places);
  // The product again times the right operand: operands with more places.
  const std::optional<pb::decimal> first = left->times(*right);
  // A present first product means the first check matched it against fitted(exact, INT_MAX), so
  // that value exists and is the exact operand the library used.
  if (first) check_product(*first, *right, product(*fitted(exact, INT_MAX), *right_exact), places);
  return 0;
}
