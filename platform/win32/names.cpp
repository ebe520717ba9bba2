/*
 * Provides GetComputerNameA and GetUserNameA over the host and login names. Both use copy_name for
 * the buffer rules and differ only in the overflow error code and in whether the returned size
 * counts the terminating zero.
 */
#include "platform/win32/names.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/pb/user_account.h"
#include "platform/win32/last_error.h"
#include "platform/win32/win32_types.h"

namespace win32 {
namespace {

std::string host_name() {
  char name[256] = {};
  // One byte is held back and the buffer starts zeroed, so the name ends in a zero even when cut
  // short.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  std::string text(name);
  // Keeps only the part before the first dot: "box.example" gives "box".
  return text.substr(0, text.find('.'));
}

std::string login_name() {
  // The account database comes first; LOGNAME and then USER are used only when no named account is
  // found for the uid.
  if (const auto account = pb::find_user_account(::getuid()); account && !account->name.empty()) return account->name;
  for (const char* var : {"LOGNAME", "USER"}) {
    if (const char* value = std::getenv(var); value != nullptr && *value != '\0') return value;
  }
  return {};
}

// Copies name and its zero into buffer when it fits; else *size gets the need.
bool copy_name(const std::string& name, char* buffer, uint32_t* size, uint32_t overflow_error) {
  if (size == nullptr || name.empty()) {
    // An empty name fails with ERROR_GEN_FAILURE before the size pointer is looked at.
    SetLastError(name.empty() ? ERROR_GEN_FAILURE : ERROR_INVALID_PARAMETER);
    return false;
  }
  const uint32_t need = static_cast<uint32_t>(name.size()) + 1;
  // For example, the name "box" needs 4 bytes; a *size of 3 or a null buffer sets *size to 4 and
  // fails with nothing written.
  if (buffer == nullptr || *size < need) {
    *size = need;
    SetLastError(overflow_error);
    return false;
  }
  std::memcpy(buffer, name.c_str(), need);
  return true;
}

}  // namespace

bool GetComputerNameA(char* buffer, uint32_t* size) {
  const std::string name = host_name();
  if (!copy_name(name, buffer, size, ERROR_BUFFER_OVERFLOW)) return false;
  *size = static_cast<uint32_t>(name.size());
  return true;
}

bool GetUserNameA(char* buffer, uint32_t* size) {
  const std::string name = login_name();
  if (!copy_name(name, buffer, size, ERROR_INSUFFICIENT_BUFFER)) return false;
  *size = static_cast<uint32_t>(name.size()) + 1;
  return true;
}

}  // namespace win32
