#pragma once
// Reader of the DataWindow object syntax, shared by Modify and by loading a
// report from its source text. Modify text is a list of statements separated
// by blanks (spaces, tabs, line ends):
//   create <kind>(<name>=<value> ...)     keywords in any letter case
//   <object>.<property>=<value>           blanks allowed around "="
// Source text is a list of forms <name>(<name>=<value> ...), with
// "release <n>;" and "$PB...$" header lines skipped.
// A value is quoted ('...' or "...", with ~ escapes: ~' ~" ~~ ~t ~r ~n) or
// bare (up to a blank or the closing parenthesis; parentheses inside it must
// balance, as in decimal(2) or (type=char(10) name=a)). Values come out with
// their escapes resolved; a parenthesised value keeps its text as written.
// Text is code page 936: the second byte of a double-byte character (which
// may be "~") is never read as an escape, nor escaped by dw_escape.
//
// The reader is the one entry for every text of this syntax (a fuzz target
// calls parse_dw_syntax). It works in one pass over the text, without
// recursion, so that any text ends in time proportional to its length.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pb {

struct dw_attribute {
  std::string name;   // as written
  std::string value;  // escapes resolved
};

struct dw_statement {
  enum class kind { create, set, form };
  kind what = kind::form;
  std::string keyword;                  // create: the object kind; form: its name
  std::vector<dw_attribute> attributes; // create and form
  std::string object;                   // set: text before the first point
  std::string property;                 // set: text after it ("Font.Weight")
  std::string value;                    // set
  size_t offset = 0;                    // byte where the statement starts
};

struct dw_syntax_error {
  size_t offset = 0;  // byte where the failing statement starts
  std::string reason;
};

enum class dw_syntax_mode { modify, source };

class dw_syntax_reader {
 public:
  dw_syntax_reader(std::string_view text, dw_syntax_mode mode) : text_(text), mode_(mode) {}

  // The next statement; nullopt at the end of the text or at an error.
  std::optional<dw_statement> next();
  const std::optional<dw_syntax_error>& error() const { return error_; }
  // Where the reader stands (after the last statement read).
  size_t position() const { return at_; }

 private:
  std::optional<dw_statement> next_modify();
  std::optional<dw_statement> next_form();
  bool read_attributes(std::vector<dw_attribute>& out);
  bool read_value(std::string& out);
  bool read_quoted(std::string& out);
  bool read_bare(std::string& out);
  bool scan_balanced(size_t depth);
  std::string_view read_word();
  void skip_blanks();
  void skip_line();
  bool at_end() const { return at_ >= text_.size(); }
  bool expect(char c);
  std::nullopt_t fail(std::string reason);

  std::string_view text_;
  dw_syntax_mode mode_;
  size_t at_ = 0;
  size_t statement_start_ = 0;
  std::optional<dw_syntax_error> error_;
};

// Every statement of the text, or the first error.
std::variant<std::vector<dw_statement>, dw_syntax_error> parse_dw_syntax(std::string_view text, dw_syntax_mode mode);

// The attributes of a parenthesised value's inner text ("type=char(10) name=a").
std::optional<std::vector<dw_attribute>> parse_dw_attributes(std::string_view text);

// A value made safe for a quoted value of either quote: ~ ' and " escaped with ~.
std::string dw_escape(std::string_view value);

}  // namespace pb
