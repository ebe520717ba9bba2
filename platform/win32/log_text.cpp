/*
 * Builds the text of log lines. one_line escapes control bytes so that a text cannot break its
 * line. say_on_standard_error puts "xovreg: " in front, adds a line break and writes the whole
 * line to standard error at once. log_file_line does the same with the local time in front, and
 * returns the line for the caller to store.
 */
#include "platform/win32/log_text.h"

#include <cstdio>
#include <ctime>

namespace win32 {
namespace {

// Bytes 0x00..0x1F and DEL (0x7F) count as control bytes; bytes 0x80 and up pass through
// unchanged.
bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

// How one control character is shown.
std::string escaped(unsigned char byte) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  char hex[8];
  // Gives "\x" and two upper-case hex digits, e.g. 0x1B gives "\x1B"; that is five bytes with the
  // zero, so eight suffice.
  std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
  return hex;
}

// The local time as "yyyy-mm-dd hh:mm:ss".
std::string time_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  // When localtime_r fails, text stays empty and the line starts with only the space before
  // "xovreg: ".
  if (::localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (is_control(byte)) {
      shown += escaped(byte);
    } else {
      shown += c;
    }
  }
  return shown;
}

void say_on_standard_error(std::string_view text) {
  std::string line = "xovreg: ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string log_file_line(std::string_view text) {
  std::string line = time_stamp() + " xovreg: ";
  line += text;
  line += '\n';
  return line;
}

}  // namespace win32
