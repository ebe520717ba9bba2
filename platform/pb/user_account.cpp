/*
 * Looks a user up by uid with the reentrant getpwuid_r and copies the login name and home folder
 * out of the passwd entry.
 */
#include "platform/pb/user_account.h"

#include <pwd.h>

#include <vector>

namespace pb {

std::optional<user_account> find_user_account(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  // A null name or home field becomes an empty string.
  return user_account{found->pw_name != nullptr ? found->pw_name : "", found->pw_dir != nullptr ? found->pw_dir : ""};
}

}  // namespace pb
