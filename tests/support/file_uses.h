#pragma once
// Test support: the ways the program uses a file it names, each as a call
// that is true when the file was used and otherwise leaves errno telling why.
#include <cerrno>
#include <string>

#include "platform/pb/dbase.h"
#include "platform/pb/line_file.h"
#include "platform/pb/read_file.h"
#include "platform/pb/replace_file.h"

namespace xov_test {

inline constexpr const char kWrittenSettings[] = "[start]\nxovreg=1\n";

inline bool write_settings(const std::string& name) { return pb::replace_file(name, kWrittenSettings); }

inline bool read_settings(const std::string& name) { return pb::read_whole_file(name).has_value(); }

inline bool lock_table(const std::string& name) {
  pb::dbase::table_lock lock(name, 0);
  errno = lock.error();
  return lock.locked();
}

// Opens the name as a line file and writes a display's start line to it.
inline bool write_line_file(const std::string& name) {
  const int16_t file = pb::FileOpenLines(name);
  if (file < 1) return false;
  const bool written = pb::FileWrite(file, "\xFF\x07") >= 0;
  pb::FileClose(file);
  return written;
}

}  // namespace xov_test
