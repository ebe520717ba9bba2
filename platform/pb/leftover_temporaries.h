#pragma once
// What writers of a file left beside it when they were killed: the
// temporary (see temporary_file) that held the file's new content, under a
// temporary name (see temporary_name).
#include "platform/pb/resolve_links.h"

namespace pb {

// Removes the temporaries that killed writers of the walked file left. Only
// a writer's own kind of file goes: an entry of a temporary name of the
// file that is a regular file with one name, of mode 0600 (as it is made)
// or of the mode the file hands on (see replacement_attributes), that
// belongs to the process's user or to the file's owner (to whom root hands
// its temporary), that the walk's rule lets the process use, and that no
// writer holds locked. Any other file, whatever its name, is someone's.
// A process looks for them at its first write of a file only: the folder
// may hold many names, and a writer that dies later is another process,
// whose leftover the next process that writes the file removes.
void remove_leftover_temporaries(const walked_name& target);

}  // namespace pb
