/*
 * Reads the source file whole, converts each of its lines to traditional Chinese and joins them
 * with CR LF. It then hands the full text to pb::replace_file for the destination.
 */
#include "utils/text_file_convert.h"

#include <optional>

#include "platform/pb/read_file.h"
#include "platform/pb/replace_file.h"
#include "utils/text_file_lines.h"
#include "utils/traditional_chinese.h"

namespace qdutils {
namespace {

std::string converted_text(std::string_view source) {
  std::string out;
  // Reserving a sixteenth more than the source gives room for the CR LF added to each line.
  out.reserve(source.size() + source.size() / 16);
  for (const std::string& line : split_text_lines(source)) {
    out += to_traditional(line);
    out += "\r\n";
  }
  return out;
}

}  // namespace

bool convert_file_to_traditional(const std::string& src, const std::string& dst) {
  std::optional<std::string> source = pb::read_named_file(src);
  if (!source) return false;
  return pb::replace_file(dst, converted_text(*source));
}

}  // namespace qdutils
