/*
 * Cuts a path to a buffer size the way GetModuleFileNameA does. A 10-byte path with size 8 keeps
 * at most 7 bytes and returns 8. Size 0 returns 0 and leaves filename untouched.
 */
#include "tray/ui/module_file_name.h"

#include "platform/pb/pbstring.h"

int16_t copy_module_file_name(const std::string& path, std::string& filename, uint32_t size) {
  if (size == 0) return 0;
  filename = path.substr(0, pb::fitting_length(path, size - 1));
  if (filename.size() < path.size()) return static_cast<int16_t>(size);
  return static_cast<int16_t>(filename.size());
}
