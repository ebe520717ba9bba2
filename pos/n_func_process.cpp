#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/environment.h"
#include "platform/pb/pbstring.h"
#include "pos/n_func.h"

namespace {

constexpr int32_t kSnapProcesses = 2;
constexpr uint32_t kProcessEntrySize = 296;

bool on_windows_line() {
  pb::environment env;
  if (pb::GetEnvironment(env) != 1) return false;
  return env.ostype == pb::OSType::windows || env.ostype == pb::OSType::windowsnt;
}

std::string file_name_of(const s_process& entry) {
  const char* name = entry.filename;
  size_t length = 0;
  while (length < sizeof entry.filename && name[length] != '\0') ++length;
  return std::string(name, length);
}

// Counts the entries after the first whose lowered file name equals
// process_name; stops as soon as the count passes 1.
int16_t walk_for_second_sighting(uint32_t snapshot, const std::string& process_name) {
  s_process entry;
  entry.structsize = kProcessEntrySize;
  if (gefunc->process32first(snapshot, entry) == 0) return 0;
  int sightings = 0;
  while (gefunc->process32next(snapshot, entry) != 0) {
    if (pb::Lower(file_name_of(entry)) != process_name) continue;
    if (++sightings > 1) return 1;
  }
  return 0;
}

}  // namespace

// 1 when process_name (lower case) is the file name of two running
// processes, the caller's own among them; otherwise 0. The walk looks at
// every process, however many there are.
int16_t n_func::of_process(const std::string& as_processname) {
  if (gefunc == nullptr || !on_windows_line()) return 0;
  int32_t snapshot = gefunc->createtoolhelp32snapshot(kSnapProcesses, 0);
  if (snapshot == 0) return 0;
  int16_t result = walk_for_second_sighting(static_cast<uint32_t>(snapshot), as_processname);
  gefunc->closehandle(snapshot);
  return result;
}
