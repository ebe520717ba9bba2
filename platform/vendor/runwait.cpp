// Stand-in for runwait.dll: runs a command line and waits until it has ended.
#include "platform/vendor/vendor_entries.h"
#include "platform/win32/run_command.h"

extern "C" uint16_t RunWait(const char* command, uint16_t /*style*/) {
  if (command == nullptr) return static_cast<uint16_t>(win32::run_refused);
  return static_cast<uint16_t>(win32::run_and_wait(command));
}
