/*
 * Splits bytes into lines at LF, dropping every CR and stopping at the first Ctrl-Z byte.
 */
#include "utils/text_file_lines.h"

namespace qdutils {

std::vector<std::string> split_text_lines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  std::string line;
  // Any byte after the last LF opens a final line: "a\r\nb" gives "a" and "b", "a\n" gives only
  // "a", and a lone "\r" gives one empty line.
  bool open_line = false;
  for (char c : bytes) {
    open_line = true;
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open_line = false;
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  if (open_line) lines.push_back(std::move(line));
  return lines;
}

}  // namespace qdutils
