/*
 * Emulates the Toolhelp process enumeration on /proc. CreateToolhelp32Snapshot lists the live
 * processes once into a snapshot object kept in the handle table. Process32First and Process32Next
 * then copy entries out of that fixed list through a cursor stored in the object. A process that
 * ends after the snapshot is still listed, and one started later is not.
 */
#include "platform/win32/process_walk.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/pb/codec.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/read_file.h"
#include "platform/win32/exe_link.h"
#include "platform/win32/handle_table.h"
#include "platform/win32/last_error.h"
#include "platform/win32/proc_stat.h"

namespace win32 {
namespace {

std::string base_name(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The executable's file name: base name of /proc/PID/exe, else comm.
std::string executable_name(const std::string& dir) {
  const std::string path = read_exe_link(dir + "/exe");
  // When the exe link gives nothing, the comm file is read instead.
  if (!path.empty()) return base_name(path);
  const std::optional<std::string> comm = pb::read_named_file(dir + "/comm");
  if (!comm) return {};
  // comm ends in a line break, which is cut off.
  return comm->substr(0, comm->find('\n'));
}

// The name as the program's texts spell it, in code page 936, cut to the
// field on a whole character.
void set_file_name(const std::string& file_name, PROCESSENTRY32& entry) {
  std::string name = pb::file_name_to_cp936(file_name);
  // If the conversion yields nothing, the unconverted file name is stored instead.
  if (name.empty()) name = file_name;
  pb::store_in_field(entry.szExeFile, sizeof entry.szExeFile, name);
}

std::vector<PROCESSENTRY32> list_processes() {
  std::vector<PROCESSENTRY32> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& item = *it;
    const std::string pid_text = item.path().filename().string();
    // Only all-digit entries of /proc are processes; "self" and other names are skipped.
    if (pid_text.empty() || pid_text.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string dir = item.path().string();
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(PROCESSENTRY32);
    entry.th32ProcessID = static_cast<uint32_t>(std::stoul(pid_text));
    // Every entry reports base priority 8.
    entry.pcPriClassBase = 8;
    // A process that has ended is left out, also while its parent has not
    // yet reaped it: only live processes are listed.
    const auto stat = read_proc_stat(dir);
    if (!stat || process_has_ended(dir, *stat)) continue;
    const std::string name = executable_name(dir);
    if (name.empty()) continue;  // the process ended while being read
    entry.th32ParentProcessID = stat->parent_id;
    entry.cntThreads = stat->threads;
    set_file_name(name, entry);
    out.push_back(entry);
  }
  return out;
}

bool next_process(HANDLE snapshot, PROCESSENTRY32* entry, bool from_start) {
  // The caller must set dwSize first; any other value fails with ERROR_BAD_LENGTH.
  if (entry == nullptr || entry->dwSize != sizeof(PROCESSENTRY32)) {
    SetLastError(ERROR_BAD_LENGTH);
    return false;
  }
  auto snap = handle_table::find_as<snapshot_object>(snapshot);
  if (!snap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  // First rewinds the cursor stored in the snapshot, so every loop over one snapshot moves the
  // same cursor.
  if (from_start) snap->next = 0;
  if (snap->next >= snap->processes.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  *entry = snap->processes[snap->next++];
  return true;
}

}  // namespace

HANDLE CreateToolhelp32Snapshot(uint32_t flags, uint32_t /*process_id*/) {
  // The process id argument is not used; the call fails unless TH32CS_SNAPPROCESS is set, and with
  // it set the call always lists processes.
  if ((flags & TH32CS_SNAPPROCESS) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto snap = std::make_shared<snapshot_object>();
  snap->processes = list_processes();
  return handle_table::add(snap);
}

bool Process32First(HANDLE snapshot, PROCESSENTRY32* entry) { return next_process(snapshot, entry, true); }

bool Process32Next(HANDLE snapshot, PROCESSENTRY32* entry) { return next_process(snapshot, entry, false); }

}  // namespace win32
