#pragma once
// Writing a whole file so that a reader never sees half of it: the content
// goes into a temporary beside the file, which then takes the file's place.
#include <string>
#include <string_view>

namespace pb {

// True when `path` now holds exactly `content`. A file already there passes
// its permissions on; on failure it is left as it was and no temporary stays.
bool replace_file(const std::string& path, std::string_view content);

}  // namespace pb
