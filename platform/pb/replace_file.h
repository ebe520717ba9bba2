#pragma once
// Writing a whole file so that a reader never sees half of it: the content
// goes into a new temporary file beside the file, which then takes the
// file's place (see temporary_file).
#include <string>
#include <string_view>

#include "platform/pb/resolve_links.h"

namespace pb {

// True when `path` now holds exactly `content`. The name is walked to its
// file through its links (see resolve_links, which also says which links are
// not followed): that file is replaced, or made when it does not exist yet,
// and every link stays a link.
// Only a regular file is replaced: a FIFO, a socket or a device the walk
// found (another user may have put it there) is left as it is (EINVAL).
// The temporary file gets its owner and mode before any byte is written, so
// what the file keeps from other users never shows in a file they may read.
// A regular file with one name gives it its mode and, where the process may
// set them, its owner and group. A file with more names (it may be another
// user's link to a file anyone may write) gives only its mode narrowed by
// the default: the new file is the process's, and never more open than the
// file it replaces nor than a new file. A new file gets the process's owner
// and the default mode, and takes the name only while it is still free: a
// file that appeared there meanwhile (another user's, to receive the
// content) fails the write with EEXIST.
// The content and then the folder are synced, so the file holds the old
// content or the new after a crash.
// A file in a folder that refuses a new file to the process (a user who may
// write the settings file but not its folder), or refuses it the replacement
// of a file another user owns (a sticky folder), is rewritten in place
// instead, where the file itself may be written: it keeps its owner and
// mode. The space a longer content needs is taken before the first old byte
// is overwritten, so a full disk leaves the old content; but a crash while it
// is rewritten may leave it half written.
// Otherwise a failure leaves the file as it was. No temporary stays, and on
// failure errno tells why. A writer killed while it writes leaves the file
// as it was or as written; a temporary it leaves beside it (one named while
// it was written, where the file system has no files without a name, or in
// the instant before it was renamed over the file) is removed by the first
// write of the file by the next process that writes it. Such a temporary is
// named ".<name>.xovreg-XXXXXX"; only the writers' own kind of file of that
// name is removed (see leftover_temporaries), never a file of someone's.
// Missing folders on the way fail the write, or are made as `missing` says.
bool replace_file(const std::string& path, std::string_view content,
                  missing_folders missing = missing_folders::fail);

}  // namespace pb
