#pragma once
// The layer's handle table: handles are small positive numbers handed out in
// order and never reused, so a stale handle can never reach another object.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pb/fd_write.h"
#include "platform/win32/win32_types.h"

namespace win32 {

struct handle_object {
  virtual ~handle_object() = default;
};

// An open port: a file descriptor, or a simulated port of the recorder.
struct port_object : handle_object {
  int fd = -1;
  std::string name;    // the port name as opened (upper case)
  std::string device;  // the device path
  bool simulated = false;
  bool exclusive = false;      // opened with share mode 0
  bool tty_exclusive = false;  // TIOCEXCL set by this open
  bool stalled = false;        // a write timed out; later writes fail at once
  // Whether a write can raise SIGPIPE (the device is a FIFO or socket), as
  // found when it was opened.
  pb::sigpipe_risk sigpipe = pb::sigpipe_risk::possible;
  ~port_object() override;
};

struct snapshot_object : handle_object {
  std::vector<PROCESSENTRY32> processes;
  std::size_t next = 0;
};

namespace handle_table {

HANDLE add(std::shared_ptr<handle_object> object);
std::shared_ptr<handle_object> find(HANDLE handle);
// Removes the handle; the object is destroyed when the last user lets go.
std::shared_ptr<handle_object> remove(HANDLE handle);

template <typename T>
std::shared_ptr<T> find_as(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(find(handle));
}

}  // namespace handle_table
}  // namespace win32
