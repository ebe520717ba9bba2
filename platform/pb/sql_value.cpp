// Conversions of fetched column values.
#include <cmath>
#include <cstdio>

#include "platform/pb/pbstring.h"
#include "platform/pb/transaction.h"

namespace pb {
namespace {

// %.15g keeps at most 15 significant digits, so 0.1+0.2 prints "0.3", not its round-trip digits,
// and large or tiny values switch to exponent form (1e20 gives "1e+20").
std::string number_text(double d) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", d);
  return buffer;
}

std::string datetime_text(const datetime& dt) {
  return String(dt, "yyyy-mm-dd hh:mm:ss");
}

// "yyyy-mm-dd", optionally followed (after " " or "T") by "hh:mm[:ss[.ffffff]]".
std::optional<datetime> parse_datetime(const std::string& text) {
  int y = 0, mo = 0, d = 0, used = 0;
  // The date must come first; used counts the characters read, so text holding only the date
  // returns at the next line with a zero time.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3) return std::nullopt;
  datetime dt{date{static_cast<int16_t>(y), static_cast<int16_t>(mo), static_cast<int16_t>(d)}, time{}};
  if (static_cast<size_t>(used) >= text.size()) return dt;
  int h = 0, mi = 0, s = 0;
  char fraction[16] = {};
  // The one character after the date is skipped whatever it is, not only " " or "T"; got counts
  // the fields filled.
  int got = std::sscanf(text.c_str() + used + 1, "%2d:%2d:%2d.%15[0-9]", &h, &mi, &s, fraction);
  // Fewer than hours and minutes: the date alone is kept.
  if (got < 2) return dt;
  // The fraction is cut or padded to six digits: ".5" becomes 500000 and ".1234567" becomes 123456
  // microseconds.
  std::string micro = std::string(fraction).substr(0, 6);
  micro.resize(6, '0');
  dt.time = time{static_cast<int16_t>(h), static_cast<int16_t>(mi), static_cast<int16_t>(got >= 3 ? s : 0),
                 got == 4 ? std::stoi(micro) : 0};
  return dt;
}

}  // namespace

std::optional<std::string> as_string(const value& v) {
  if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (auto d = std::get_if<double>(&v)) return number_text(*d);
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto dt = std::get_if<datetime>(&v)) return datetime_text(*dt);
  return std::nullopt;
}

std::optional<int64_t> as_long(const value& v) {
  if (auto i = std::get_if<int64_t>(&v)) return *i;
  // Truncates toward zero: -2.7 gives -2.
  if (auto d = std::get_if<double>(&v)) return static_cast<int64_t>(std::trunc(*d));
  // The text is read by Double and then truncated, so "3.9" gives 3.
  if (auto s = std::get_if<std::string>(&v)) return static_cast<int64_t>(std::trunc(Double(*s)));
  return std::nullopt;
}

std::optional<double> as_double(const value& v) {
  if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto s = std::get_if<std::string>(&v)) return Double(*s);
  return std::nullopt;
}

std::optional<datetime> as_datetime(const value& v) {
  if (auto dt = std::get_if<datetime>(&v)) return *dt;
  // Surrounding blanks are trimmed first; other alternatives give nothing.
  if (auto s = std::get_if<std::string>(&v)) return parse_datetime(Trim(*s));
  return std::nullopt;
}

}  // namespace pb
