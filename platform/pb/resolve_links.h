#pragma once
// The file a name leads to through symbolic links. A site may keep the
// settings file or a table on a shared folder and link it into the start-up
// folder; whatever writes or locks such a file works on the name this gives,
// so that the shared file is written and the link stays a link.
#include <optional>
#include <string>

namespace pb {

// `path` itself when it names no symbolic link (or names nothing yet); else
// the target of its link, followed through every further link. A relative
// target counts from the folder of the link that holds it. The name given
// back may name nothing yet: a link may lead to a file still to be made.
// Nothing when the links form a loop (errno is then ELOOP), a link cannot
// be read (errno tells why), or a link lies in a sticky, world-writable folder
// and belongs neither to the process's user nor to the folder's owner (errno
// is then EACCES): another user may have planted it there.
std::optional<std::string> resolve_links(const std::string& path);

}  // namespace pb
