#pragma once
// Converts a code page 936 text file to traditional Chinese line by line.
// The result goes to a new file beside the destination that then replaces
// it, so a destination that is the source itself is read whole first.
#include <string>

namespace qdutils {

// True when the destination was written. Every line, the last included,
// ends with CR LF. On failure the destination is left as it was.
bool convert_file_to_traditional(const std::string& src, const std::string& dst);

}  // namespace qdutils
