/*
 * Reads data window syntax with one cursor-driven reader in two modes. Modify mode reads "create
 * kind(name=value ...)" and "object.property=value" statements; form mode reads "kind(...)"
 * statements and skips "$" lines and "release ...;" statements. Each reading step advances at_ and
 * reports success. next dispatches on the mode, and the first failure records its reason with the
 * start of its statement and moves at_ to the end, so the following next returns nothing.
 * parse_dw_attributes wraps text in a create statement to reuse the attribute reader, and
 * dw_escape writes values back with tilde escapes.
 */
#include "platform/pb/dw_syntax.h"

#include "platform/pb/pbstring.h"

namespace pb {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_word_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  // '.', '-', '%', '$' and '#' count as word characters, so "t_1.x" or "-1" is one word; so does
  // every byte from 0x80.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '#' || c == '$' || c == '%' || c == '-' || u >= 0x80;
}

// A double-byte character of code page 936 starts at text[i]: a lead byte
// followed by a trail byte (0x40-0xFE except 0x7F).
bool double_byte_at(std::string_view text, size_t i) {
  if (i + 1 >= text.size() || !is_lead_byte(static_cast<unsigned char>(text[i]))) return false;
  const auto trail = static_cast<unsigned char>(text[i + 1]);
  // '~' (0x7E) is a valid trail byte, so a pair is taken whole and its second byte is never read
  // as an escape.
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// After '~', t, r and n become tab, CR and newline; any other character, quotes and '~' included,
// stands for itself.
char escaped(char c) {
  switch (c) {
    case 't': return '\t';
    case 'r': return '\r';
    case 'n': return '\n';
    default: return c;
  }
}

// Source forms read as attribute lists; the others are skipped whole.
bool statement_has_attributes(std::string_view form) {
  // In form mode, forms not listed here have their body passed over by scan_balanced(1) and keep
  // no attributes.
  for (std::string_view known : {"column", "text", "compute", "table", "datawindow"}) {
    if (equal_ignoring_case(form, known)) return true;
  }
  return false;
}

}  // namespace

std::nullopt_t dw_syntax_reader::fail(std::string reason) {
  // Only the first reason is kept; moving at_ to the end makes every later read stop.
  if (!error_) error_ = dw_syntax_error{statement_start_, std::move(reason)};
  at_ = text_.size();
  return std::nullopt;
}

void dw_syntax_reader::skip_blanks() {
  while (!at_end() && is_blank(text_[at_])) ++at_;
}

void dw_syntax_reader::skip_line() {
  while (!at_end() && text_[at_] != '\n') ++at_;
}

std::string_view dw_syntax_reader::read_word() {
  const size_t start = at_;
  while (!at_end() && is_word_char(text_[at_])) ++at_;
  return text_.substr(start, at_ - start);
}

bool dw_syntax_reader::expect(char c) {
  skip_blanks();
  if (at_end() || text_[at_] != c) return false;
  ++at_;
  return true;
}

bool dw_syntax_reader::read_quoted(std::string& out) {
  // at_ is on the opening quote, and only that same quote closes the value, so the ' in "it's"
  // inside double quotes needs no escape.
  const char quote = text_[at_++];
  while (!at_end()) {
    if (double_byte_at(text_, at_)) {
      out += text_.substr(at_, 2);
      at_ += 2;
      continue;
    }
    const char c = text_[at_++];
    if (c == quote) return true;
    // A '~' as the last character is copied as it is, and the loop then ends without a closing
    // quote.
    if (c == '~' && !at_end()) {
      out += escaped(text_[at_++]);
      continue;
    }
    out += c;
  }
  return false;
}

// Advances over text whose parentheses balance, reading quotes inside them
// whole. With depth 0 (a bare value) it stops at a blank or at a ")" that
// closes no "(" of its own; with depth n it stops once n ")" more than "("
// have passed (the rest of a form). False when the text ends first.
bool dw_syntax_reader::scan_balanced(size_t depth) {
  const bool closing = depth > 0;
  while (!at_end()) {
    const char c = text_[at_];
    // A bare value stops before a blank or a ')': "x)" gives "x" and leaves the ')' to close the
    // list. A '(' raises the depth, so "f(a b)" is read as one value.
    if (depth == 0 && (closing || is_blank(c) || c == ')')) return true;
    // Quotes are read whole only inside parentheses; at depth 0 a quote is an ordinary character.
    if (depth > 0 && (c == '"' || c == '\'')) {
      std::string ignored;
      if (!read_quoted(ignored)) return false;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    ++at_;
  }
  // With depth 1 on "a (b) c) d", the scan stops just after the second ')', before " d".
  return depth == 0;
}

bool dw_syntax_reader::read_bare(std::string& out) {
  const size_t start = at_;
  // A bare value may be empty: "a= )" gives a the value "".
  if (!scan_balanced(0)) return false;
  out.assign(text_.substr(start, at_ - start));
  return true;
}

bool dw_syntax_reader::read_value(std::string& out) {
  skip_blanks();
  if (at_end()) return false;
  const char c = text_[at_];
  if (c == '\'' || c == '"') return read_quoted(out);
  return read_bare(out);
}

bool dw_syntax_reader::read_attributes(std::vector<dw_attribute>& out) {
  for (;;) {
    skip_blanks();
    if (at_end()) return false;
    if (text_[at_] == ')') {
      ++at_;
      return true;
    }
    dw_attribute attribute;
    attribute.name = std::string(read_word());
    // expect and read_value skip blanks, so "a = 1" is read like "a=1"; pairs need nothing but
    // blanks between them.
    if (attribute.name.empty() || !expect('=') || !read_value(attribute.value)) return false;
    out.push_back(std::move(attribute));
  }
}

std::optional<dw_statement> dw_syntax_reader::next_modify() {
  dw_statement statement;
  // statement_start_ is what a failure reports, so it is set before any reading.
  statement.offset = statement_start_ = at_;
  const std::string_view word = read_word();
  if (word.empty()) return fail("incorrect syntax.");
  if (equal_ignoring_case(word, "create")) {
    skip_blanks();
    statement.what = dw_statement::kind::create;
    statement.keyword = std::string(read_word());
    // "create column(name=a)" gives keyword "column"; blanks may come before the keyword and
    // before "(".
    if (statement.keyword.empty() || !expect('(')) return fail("incorrect syntax.");
    if (!read_attributes(statement.attributes)) return fail("incorrect syntax.");
    return statement;
  }
  const size_t point = word.find('.');
  // The word splits at its first point: "a.b.c" gives object "a" and property "b.c"; a point at
  // either end is refused.
  if (point == std::string_view::npos || point == 0 || point + 1 == word.size()) return fail("unknown keyword.");
  statement.what = dw_statement::kind::set;
  statement.object = std::string(word.substr(0, point));
  statement.property = std::string(word.substr(point + 1));
  if (!expect('=') || !read_value(statement.value)) return fail("incorrect syntax.");
  return statement;
}

std::optional<dw_statement> dw_syntax_reader::next_form() {
  for (;;) {
    if (at_end()) return std::nullopt;
    if (text_[at_] == '$') {
      // The line is skipped up to its newline, which skip_blanks then eats.
      skip_line();
      skip_blanks();
      continue;
    }
    dw_statement statement;
    statement.offset = statement_start_ = at_;
    const std::string_view word = read_word();
    if (word.empty()) return fail("incorrect syntax.");
    if (equal_ignoring_case(word, "release")) {
      while (!at_end() && text_[at_] != ';') ++at_;
      // A release statement without a ';' before the end of the text fails.
      if (at_end()) return fail("incorrect syntax.");
      ++at_;
      skip_blanks();
      continue;
    }
    if (!expect('(')) return fail("incorrect syntax.");
    statement.keyword = std::string(word);
    const bool read = statement_has_attributes(word) ? read_attributes(statement.attributes) : scan_balanced(1);
    if (!read) return fail("incorrect syntax.");
    return statement;
  }
}

std::optional<dw_statement> dw_syntax_reader::next() {
  skip_blanks();
  // Blanks are skipped here, so next_modify and next_form always start on a character that is not
  // blank.
  if (at_end()) return std::nullopt;
  return mode_ == dw_syntax_mode::modify ? next_modify() : next_form();
}

std::variant<std::vector<dw_statement>, dw_syntax_error> parse_dw_syntax(std::string_view text, dw_syntax_mode mode) {
  dw_syntax_reader reader(text, mode);
  std::vector<dw_statement> statements;
  while (std::optional<dw_statement> statement = reader.next()) statements.push_back(std::move(*statement));
  // A failure discards every statement read before it.
  if (reader.error()) return *reader.error();
  return statements;
}

std::optional<std::vector<dw_attribute>> parse_dw_attributes(std::string_view text) {
  // The inner text read as the attribute list of a create statement.
  const std::string statement = "create x(" + std::string(text) + ")";
  dw_syntax_reader reader(statement, dw_syntax_mode::modify);
  std::optional<dw_statement> read = reader.next();
  // Exactly one statement must be read: text that closes the list early, like "a=1) b.c=2", leaves
  // a second statement and is refused.
  if (!read || reader.next() || reader.error()) return std::nullopt;
  return std::move(read->attributes);
}

std::string dw_escape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // Double-byte pairs are copied untouched, so a trail byte equal to '~' gets no tilde, matching
    // how read_quoted takes pairs.
    if (double_byte_at(value, i)) {
      out += value.substr(i, 2);
      ++i;
      continue;
    }
    // Tildes and both quotes are escaped, so the result reads back through either quote; tabs and
    // newlines stay raw.
    if (c == '~' || c == '\'' || c == '"') out += '~';
    out += c;
  }
  return out;
}

}  // namespace pb
