/*
 * Turns a failed use of a file into the file's full name and a reason in words. The reason follows
 * errno: an EACCES with a walk refusal still recorded is told from that refusal. Other refusals
 * and not-regular errors add the owner, mode or kind that stat finds, and any other error gives
 * the system's message.
 */
#include "platform/pb/file_problem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/pb/environment.h"
#include "platform/pb/resolve_links.h"
#include "platform/pb/user_account.h"

namespace pb {
namespace {

std::string user_phrase(uid_t uid) { return "user " + user_name(uid); }

std::string refusal_reason(const walk_refusal& why, const std::string& file) {
  if (why.broken == walk_refusal::rule::other_users_link) {
    const std::string link = "the link " + why.holder + " of " + user_phrase(why.holder_owner);
    if (why.entry.empty()) return "refused: " + link + " leads to nothing of his";
    return "refused: " + link + " leads to " + why.entry + ", which is " + user_phrase(why.owner) + "'s, not his";
  }
  // The refused entry is called "it" when it is the file itself, and is otherwise named as a step
  // on the file's way.
  const std::string whose = why.entry == file ? "it belongs to " : why.entry + " on its way belongs to ";
  return "refused: " + whose + user_phrase(why.owner) + ", and its folder " + why.holder +
         " may be written by every user";
}

std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

std::string mode_text(mode_t mode) {
  char text[8];
  // Only the permission and special bits, as four octal digits: st_mode 0100644 gives "0644".
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

std::string error_words(int error) { return std::system_category().message(error); }

// A kernel's refusal: whose the file is and its mode, where it is there.
std::string denied_reason(const std::string& path, int error) {
  struct stat file {};
  // When stat fails as well, only the system's words for the first error remain.
  if (::stat(path.c_str(), &file) != 0) return error_words(error);
  return error_words(error) + " (it belongs to " + user_phrase(file.st_uid) + ", mode " + mode_text(file.st_mode) +
         ", and this is " + user_phrase(::geteuid()) + ")";
}

std::string not_regular_reason(const std::string& path, int error) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return error_words(error);
  return "it is " + kind_of(file.st_mode) + ", not a regular file";
}

}  // namespace

file_problem describe_file_problem(const std::string& path, int error) {
  const std::string name = absolute_name(path);
  const std::optional<walk_refusal>& refusal = last_walk_refusal();
  // A refusal by the walk's rule is reported only for EACCES; EPERM, and an EACCES with no record,
  // go to stat instead.
  if (error == EACCES && refusal) return {name, refusal_reason(*refusal, name)};
  switch (error) {
    case ENOENT:
      return {name, "not found"};
    case EISDIR:
    case EINVAL:
      return {name, not_regular_reason(path, error)};
    case EACCES:
    case EPERM:
      return {name, denied_reason(path, error)};
    default:
      return {name, error_words(error)};
  }
}

std::string absolute_name(const std::string& path) {
  if (path.starts_with('/')) return path;
  const std::string current = GetCurrentDirectory();
  if (current.empty()) return path;
  // Root already ends in "/", so "a" in "/" becomes "/a", not "//a"; with no current directory the
  // name stays relative.
  return current == "/" ? current + path : current + "/" + path;
}

std::string user_name(uid_t uid) {
  const std::optional<user_account> account = find_user_account(uid);
  // Without an account entry the number itself stands, as in "user 1001".
  return account ? account->name : std::to_string(uid);
}

}  // namespace pb
