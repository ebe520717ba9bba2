#pragma once
// The temporary beside a file into which replace_file writes the file's new
// content before it takes the file's place.
//
// Where the file system has files without a name (O_TMPFILE), the temporary
// has none while it is written, so that a writer killed meanwhile leaves
// nothing behind; once complete it takes the file's name when that was free,
// or, to replace a file, a temporary name for the instant before it is
// renamed over the file. Elsewhere it is made under a temporary name.
//
// A temporary name is ".<leaf>.xovreg-XXXXXX" (see temporary_name). A writer
// holds its temporary locked (flock) for as long as it has it open: a
// temporary that no one holds locked is the leftover of a writer that is
// gone, which the next process that writes the file removes (see
// leftover_temporaries).
#include <string>

#include "platform/pb/resolve_links.h"
#include "platform/pb/unique_fd.h"

namespace pb {

class temporary_file {
 public:
  // A new temporary (mode 0600) in the folder the walk `target` opened; see
  // made() and errno for whether there is one.
  explicit temporary_file(const walked_name& target);
  ~temporary_file() { discard(); }
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;

  bool made() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }

  // Puts the written temporary at the walked name: the file found there is
  // replaced; a name that was free is taken only while it still is, and
  // what appeared there meanwhile stays (EEXIST). The temporary stays open
  // and locked until it is discarded.
  bool put_in_place();

  // Closes the temporary, and removes its temporary name when it was not
  // put in place. Keeps errno.
  void discard();

 private:
  bool make_unnamed();
  bool make_named();
  bool give_temporary_name();
  bool replace_found();
  bool take_free_name();

  const walked_name& target_;
  unique_fd fd_;
  std::string name_;  // the temporary name it has, if any
};

}  // namespace pb
