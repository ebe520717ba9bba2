// Process and machine exports: process termination and hardware identifiers.
#include "platform/pb/codec.h"
#include "utils/cpu_id.h"
#include "utils/export_support.h"
#include "utils/ide_serial.h"
#include "utils/process_kill.h"
#include "utils/qdutils.h"

using qdutils::guarded;
using qdutils::keep_result;

// Returns 1 whenever /proc could be read, even if nothing matched, and 0 when it could not or an
// exception was thrown.
QDUTILS_EXPORT int32_t Killpro(const char* exename) {
  return guarded(int32_t{0}, [&] {
    // The name arrives as code page 936 bytes but is compared with UTF-8 paths, so it is converted
    // first.
    std::string wanted = pb::cp936_to_utf8(qdutils::arg_text(exename));
    return qdutils::kill_processes_named(wanted) ? int32_t{1} : int32_t{0};
  });
}

QDUTILS_EXPORT const char* GetIdeSerialNumber() {
  // The fallback is the thread's previous result, so an exception returns what this thread last
  // got rather than null.
  return guarded(qdutils::current_result(),
                 [] { return keep_result(qdutils::first_ata_disk_serial()); });
}

QDUTILS_EXPORT const char* GetCPUIDByHex() {
  return guarded(qdutils::current_result(), [] { return keep_result(qdutils::cpu_id_hex()); });
}
