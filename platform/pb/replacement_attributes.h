#pragma once
// The owner, group and mode that the file at a name hands on to the
// temporary that replaces it (see replace_file), given before any byte is
// written into the temporary.
#include <sys/stat.h>

#include "platform/pb/resolve_links.h"

namespace pb {

// Gives the temporary open as `fd` what the walked file hands on: a regular
// file with one name its owner and group (where the process may set them;
// the group alone when only that is allowed), then its mode: a change of
// owner may clear set-id bits, so the mode comes last. See mode_handed_on.
bool take_over_attributes(int fd, const walked_name& target);

// The mode a temporary of the walked file gets once it belongs to the group
// `group`. A file with one name hands on its mode. A file with more names
// may be another user's link to a file of anyone: its mode is narrowed by
// the default. A new name gets the default mode. When the temporary could
// not be given the old file's group, the group it has gets only what both
// the old group and everyone else had: its members had one or the other
// before.
mode_t mode_handed_on(const walked_name& target, gid_t group);

}  // namespace pb
