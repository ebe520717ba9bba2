#pragma once
// Adding one line at the end of a file that other programs and threads add
// lines to as well (the log file), so that each line stays a line of its own
// when a full disk cuts one short.
//
// A full disk may take only the start of a line. The holder of the file's
// lock takes those bytes back (truncates the file to where they start, while
// the file still ends with them): the file keeps whole lines only. A writer
// that did not get the lock cannot, as another one may be adding after it; its
// stump stays, and the next line, whoever adds it, starts with a line break:
// every line looks at the last byte of the file first (one pread).
#include <sys/types.h>

#include <string_view>

namespace win32 {

// Adds `line` (ending in a line break) at the end of the regular file `fd`,
// opened for adding (O_APPEND) and reading, which was `size` bytes long when
// last looked at. `holds_lock` tells whether this opening holds the file's
// lock. A file opened for adding only cannot be read: a stump in it is not
// seen.
void add_whole_line(int fd, off_t size, std::string_view line, bool holds_lock);

}  // namespace win32
