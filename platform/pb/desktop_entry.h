#pragma once
// XDG desktop entries of the kind that autostart uses: writing one entry that
// starts a program, and reading the program back. All texts here are UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace pb::desktop_entry {

struct launcher {
  std::string name;       // the entry's Name
  std::string program;    // the executable to run, a path
  std::string directory;  // the folder to start in; empty for none
};

// The text of an entry file for `entry`.
std::string render(const launcher& entry);

// The program of an entry file's Exec line, unquoted; nothing when the text
// holds no Exec key in its [Desktop Entry] group.
std::optional<std::string> program_of(std::string_view file_text);

// One argument of an Exec line: quoted, with the characters that are special
// inside quotes escaped and "%" doubled (no field codes).
std::string quote_exec_argument(std::string_view argument);

// Escapes for a string value (backslash, newline, tab, carriage return) and
// back.
std::string escape_value(std::string_view text);
std::string unescape_value(std::string_view text);

}  // namespace pb::desktop_entry
