#include "platform/win32/handle_table.h"

#include <map>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace win32 {

port_object::~port_object() {
  if (fd < 0) return;
  // A terminal's close waits (up to the line's closing wait, 30 s on a
  // serial line) for output to drain; what a stalled device did not take is
  // dropped first, so the close returns at once.
  if (stalled && ::isatty(fd) != 0) ::tcflush(fd, TCOFLUSH);
  // Exclusive mode stays on a terminal that another side keeps open (a
  // pseudo-terminal's master), so it is lifted before the close.
  if (tty_exclusive) ::ioctl(fd, TIOCNXCL);
  ::close(fd);
}

namespace handle_table {
namespace {

struct table {
  std::mutex lock;
  std::map<HANDLE, std::shared_ptr<handle_object>> objects;
  HANDLE next = 0x100;
};

table& the_table() {
  static table t;
  return t;
}

}  // namespace

HANDLE add(std::shared_ptr<handle_object> object) {
  table& t = the_table();
  std::lock_guard guard(t.lock);
  const HANDLE handle = t.next;
  t.next += 4;
  t.objects.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<handle_object> find(HANDLE handle) {
  table& t = the_table();
  std::lock_guard guard(t.lock);
  auto it = t.objects.find(handle);
  return it == t.objects.end() ? nullptr : it->second;
}

std::shared_ptr<handle_object> remove(HANDLE handle) {
  table& t = the_table();
  std::lock_guard guard(t.lock);
  auto it = t.objects.find(handle);
  if (it == t.objects.end()) return nullptr;
  auto object = std::move(it->second);
  t.objects.erase(it);
  return object;
}

}  // namespace handle_table
}  // namespace win32
