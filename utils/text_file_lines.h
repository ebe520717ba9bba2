#pragma once
// Splitting a text file's bytes into lines the way the converter reads
// them: a line ends at LF or CR LF, a CR without LF after it is dropped, and
// a byte 26 (Ctrl-Z) ends the text. A last line without a line end counts.
#include <string>
#include <string_view>
#include <vector>

namespace qdutils {

std::vector<std::string> split_text_lines(std::string_view bytes);

}  // namespace qdutils
