#pragma once
// Writing a whole file so that a reader never sees half of it: the content
// goes into a new temporary file of a unique name beside the file, which then
// takes the file's place.
#include <string>
#include <string_view>

namespace pb {

// True when `path` now holds exactly `content`. The temporary file gets the
// mode (and, where the process may set them, the owner and group) of the
// file already there before any byte is written, so what the file keeps from
// other users never shows in a file they may read; a new file gets the
// default mode. The content and then the folder are synced, so the file holds
// the old content or the new after a crash. On failure the file is left as it
// was and no temporary stays.
bool replace_file(const std::string& path, std::string_view content);

}  // namespace pb
