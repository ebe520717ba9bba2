/*
 * Finds processes by executable name and sends them SIGKILL. kill_processes_named walks the
 * numeric entries of /proc and takes, for each process, the best name it can read: its exe link,
 * then its first command-line word, then comm. It compares that name with executable_matches,
 * which accepts either the file-name part or the whole text, ignoring case through ICU. A match on
 * the calling process is remembered and signalled only after the walk ends.
 */
#include "utils/process_kill.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/win32/exe_link.h"

namespace qdutils {
namespace {

// Only "/" separates directories here; a backslash or colon is part of a name.
std::string_view file_name_part(std::string_view path) {
  std::size_t cut = path.rfind('/');
  // For "/opt/app/pos.exe" the result is "pos.exe"; a text without "/" is returned whole.
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // Empty texts skip ICU: two empties are equal, an empty and a non-empty one are not.
  if (a.empty() || b.empty()) return a.size() == b.size();
  icu::UnicodeString ua = icu::UnicodeString::fromUTF8(a);
  icu::UnicodeString ub = icu::UnicodeString::fromUTF8(b);
  return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

std::optional<pid_t> pid_of(const char* entry) {
  char* end = nullptr;
  long value = std::strtol(entry, &end, 10);
  // Only an all-digit positive entry name is a process; ".", ".." and names such as "self" are
  // rejected.
  if (end == entry || *end != '\0' || value <= 0) return std::nullopt;
  return static_cast<pid_t>(value);
}

std::string proc_file(pid_t pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

// A missing or unreadable file leaves the field empty, which lets executable_of fall through to
// its next source.
std::string read_first_field(const std::string& path, char end) {
  std::ifstream in(path, std::ios::binary);
  std::string field;
  std::getline(in, field, end);
  return field;
}

// The process's executable: the target of its exe link where this user may
// read it, else the program it was started as, else its short name.
std::string executable_of(pid_t pid) {
  const std::string target = win32::read_exe_link(proc_file(pid, "exe"));
  if (!target.empty()) return target;
  std::string argv0 = read_first_field(proc_file(pid, "cmdline"), '\0');
  if (!argv0.empty()) return argv0;
  return read_first_field(proc_file(pid, "comm"), '\n');
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

bool executable_matches(std::string_view executable, std::string_view wanted) {
  if (executable.empty()) return false;
  // The whole-text comparison lets a full path given as `wanted` match the same full path.
  return equal_ignoring_case(file_name_part(executable), wanted) ||
         equal_ignoring_case(executable, wanted);
}

bool kill_processes_named(std::string_view wanted_utf8) {
  std::unique_ptr<DIR, DirCloser> proc(::opendir("/proc"));
  if (!proc) return false;
  const pid_t self = ::getpid();
  bool kill_self = false;
  while (const dirent* entry = ::readdir(proc.get())) {
    std::optional<pid_t> pid = pid_of(entry->d_name);
    if (!pid || !executable_matches(executable_of(*pid), wanted_utf8)) continue;
    // Signalling itself now would end the walk, so the caller is only marked here.
    if (*pid == self) {
      kill_self = true;
      continue;
    }
    ::kill(*pid, SIGKILL);
  }
  if (kill_self) ::kill(self, SIGKILL);
  return true;
}

}  // namespace qdutils
