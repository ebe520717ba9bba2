#pragma once
// Writing a whole file so that a reader never sees half of it: the content
// goes into a new temporary file of a unique name beside the file, which then
// takes the file's place.
#include <string>
#include <string_view>

namespace pb {

// True when `path` now holds exactly `content`. A name that is a symbolic
// link is written through to the file its links lead to (see resolve_links):
// that file is replaced, or made when it does not exist yet, and the link
// stays a link; links that form a loop or cannot be read fail the write.
// The temporary file gets the mode (and, where the process may set them, the
// owner and group) of the file already there before any byte is written, so
// what the file keeps from other users never shows in a file they may read;
// a new file gets the default mode. The content and then the folder are
// synced, so the file holds the old content or the new after a crash.
// A file in a folder that refuses a new file to the process (a user who may
// write the settings file but not its folder), or refuses it the replacement
// of a file another user owns (a sticky folder), is rewritten in place instead,
// where the file itself may be written: it keeps its owner and mode, but a
// crash or a failed write while it is rewritten may leave it half written.
// Otherwise a failure leaves the file as it was. No temporary stays, and on
// failure errno tells why.
bool replace_file(const std::string& path, std::string_view content);

}  // namespace pb
