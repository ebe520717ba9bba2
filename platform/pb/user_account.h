#pragma once
// A user's entry in the system's user database (passwd).
#include <sys/types.h>

#include <optional>
#include <string>

namespace pb {

struct user_account {
  std::string name;  // the login name
  std::string home;  // the home folder
};

// The entry of user `uid`, or nullopt when the system knows no such user.
std::optional<user_account> find_user_account(uid_t uid);

}  // namespace pb
