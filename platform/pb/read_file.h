#pragma once
// Reading a file without ever waiting for it: a file named for reading that
// is a FIFO, a terminal or another device would hold the reader until
// someone writes to it, so only a regular file is read.
#include <optional>
#include <string>

namespace pb {

// A descriptor for reading the program's own regular file `path` (its
// settings, its autostart entry), reached by the walk every writer takes and
// under its rule (resolve_links.h): a file the program would not write is not
// read either. Opened without waiting and without making a terminal the
// program's own; -1 with errno set when it cannot be opened, EISDIR when it
// is a folder and EINVAL when it is any other file that is not regular (a
// FIFO, a device, a socket).
int open_regular_for_reading(const std::string& path);

// Every byte of the program's own regular file (as above), or nothing when
// it cannot be opened or read, or is not a regular file.
std::optional<std::string> read_whole_file(const std::string& path);

// Every byte of a regular file a caller names to be read, opened as the
// kernel allows the process (no rule of the walk), or nothing.
std::optional<std::string> read_named_file(const std::string& path);

}  // namespace pb
