#pragma once
// Why the program could not use one of its own files (its settings, its
// drawer table and lock file, `cdisplay`, its log), in words for the log and
// for the start-up message: the file's full name, whose it is when that
// matters, and the reason, so that a site sees which file to look at.
#include <sys/types.h>

#include <string>

namespace pb {

struct file_problem {
  std::string name;    // the file's full name
  std::string reason;  // "not found", "it is a FIFO, not a regular file", ...
  std::string text() const { return name + ": " + reason; }
};

// The problem with `path` after a use of it failed with `error` (errno).
// Called right after the failure: a refusal by the walk's rule is told from
// what the walk recorded (last_walk_refusal), which the next walk forgets.
file_problem describe_file_problem(const std::string& path, int error);

// The name as given, with the current folder in front of a relative one.
std::string absolute_name(const std::string& path);

// A user's login name, or his number where the system knows no name.
std::string user_name(uid_t uid);

}  // namespace pb
