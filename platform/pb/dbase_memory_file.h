#pragma once
// Files in memory for shapelib: a table is built, checked and read from its
// bytes without any file on disk. shapelib opens a table's files by name
// (the table's name with ".dbf", and with ".cpg" for its code page) through
// its file hooks, and the hooks are told nothing but that name: so the names
// of every memory folder are kept in one table of the process, guarded by a
// lock, and a folder's name is one no other folder of the process has had.
#include <shapefil.h>

#include <optional>
#include <string>

namespace pb::dbase {

// A folder of files in memory. Its files are forgotten with it; a file that
// shapelib holds open stays readable until it is closed. Its files are used
// by one thread at a time.
class memory_folder {
 public:
  memory_folder();
  ~memory_folder();
  memory_folder(const memory_folder&) = delete;
  memory_folder& operator=(const memory_folder&) = delete;

  // The name to give shapelib for the file `leaf` in this folder.
  std::string path(const std::string& leaf) const;
  // Puts a file of these bytes in the folder, in the place of one of that name.
  void put(const std::string& leaf, std::string bytes);
  // The bytes of the file, or nothing when the folder has none of that name.
  std::optional<std::string> bytes(const std::string& leaf) const;

 private:
  std::string name_;
};

// File hooks that open only the files of memory folders: any other name
// cannot be opened, so nothing on disk is ever read or written. They behave
// as a file on disk does: a read past the end reads nothing, a write past it
// fills the gap with zero bytes, a seek before the start fails. A write that
// cannot get its memory writes nothing, with errno ENOMEM.
SAHooks memory_hooks();

}  // namespace pb::dbase
