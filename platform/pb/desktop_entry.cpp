/*
 * Builds and reads autostart desktop entries in two layers of escaping. render quotes the Exec
 * argument first (percent signs doubled, characters special inside quotes backslashed) and then
 * applies string-value escapes to the whole value. program_of undoes these in reverse order: it
 * unescapes the value, takes the first argument out of its quotes and halves doubled percent
 * signs.
 */
#include "platform/pb/desktop_entry.h"

#include <sstream>

namespace pb::desktop_entry {
namespace {

constexpr std::string_view group_header = "[Desktop Entry]";

bool special_inside_quotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

std::string double_percent(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

// "50%%%" gives "50%%": each pair is halved and the lone last percent sign is kept.
std::string undouble_percent(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
  }
  return out;
}

// The first argument of an Exec value (already string-unescaped).
std::string first_argument(std::string_view exec) {
  std::string out;
  // Unquoted: up to the first space, or the whole value when there is none; an empty value gives
  // "".
  if (exec.empty() || exec.front() != '"') {
    return std::string(exec.substr(0, exec.find(' ')));
  }
  for (size_t i = 1; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '"') break;
    // The backslash is dropped only before a special character and kept before any other; without
    // a closing quote the rest of the value is taken.
    if (c == '\\' && i + 1 < exec.size() && special_inside_quotes(exec[i + 1])) {
      out += exec[++i];
      continue;
    }
    out += c;
  }
  return out;
}

std::string_view trim_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::string quote_exec_argument(std::string_view argument) {
  std::string out = "\"";
  for (char c : double_percent(argument)) {
    if (special_inside_quotes(c)) out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string escape_value(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string unescape_value(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (const char next = text[++i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 's': out += ' '; break;
      // "\s" is a space; any other escaped character stands for itself, so "\\" gives one
      // backslash.
      default: out += next;
    }
  }
  return out;
}

std::string render(const launcher& entry) {
  std::string text;
  text += std::string(group_header) + "\n";
  text += "Type=Application\n";
  text += "Name=" + escape_value(entry.name) + "\n";
  // Quoting comes before value escaping, so the backslash the quoting adds is doubled: the program
  // a"b is written as Exec="a\\"b".
  text += "Exec=" + escape_value(quote_exec_argument(entry.program)) + "\n";
  if (!entry.directory.empty()) text += "Path=" + escape_value(entry.directory) + "\n";
  return text;
}

std::optional<std::string> program_of(std::string_view file_text) {
  std::istringstream lines{std::string(file_text)};
  std::string line;
  bool in_group = false;
  while (std::getline(lines, line)) {
    const std::string_view view = trim_line_end(line);
    if (view.starts_with('[')) {
      // Each group header sets in_group again, so Exec lines under any other group are skipped.
      in_group = view == group_header;
      continue;
    }
    if (!in_group || !view.starts_with("Exec=")) continue;
    const std::string exec = unescape_value(view.substr(5));
    // Only the first Exec line of the group counts.
    return undouble_percent(first_argument(exec));
  }
  return std::nullopt;
}

}  // namespace pb::desktop_entry
