#pragma once
// Test support: a forked child that sees freetds.conf files of the test's
// own in the places the FreeTDS driver looks for them. In a mount namespace
// of the child's own, /etc/freetds and the home folder of the user's passwd
// entry are replaced by empty folders; the child's work writes the files it
// needs there (and may name others in $FREETDSCONF or $FREETDS). Nothing of
// the machine changes.
//
//   const auto status = xov_test::with_own_freetds_files([](const xov_test::freetds_folders& f) { ... return 0; });
//   if (!status) GTEST_SKIP() << "no mount namespace here";
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/forked_child.h"
#include "tests/support/temp_folder.h"

namespace xov_test {

struct freetds_folders {
  std::filesystem::path etc;   // seen as /etc/freetds
  std::filesystem::path home;  // seen as the user's home folder
  std::filesystem::path spare; // a folder for $FREETDSCONF and $FREETDS files
};

// The home folder of the user's passwd entry, where the driver looks.
inline std::string passwd_home() {
  const struct passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

namespace own_freetds_detail {

inline constexpr int kNoNamespace = 77;

inline bool write_file(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return whole;
}

// A mount namespace of the child's own: root makes it directly, another user
// inside a user namespace in which he keeps his own numbers.
inline bool own_mount_namespace() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) return ::unshare(CLONE_NEWNS) == 0;
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return write_file("/proc/self/setgroups", "deny") &&
         write_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
         write_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
}

// Hides the folder `over` behind `folder`. A missing folder cannot be
// hidden, nor one that holds the test's own folders: the child then cannot
// stand in for the machine's files.
inline bool bind_over(const std::filesystem::path& folder, const std::string& over) {
  std::error_code error;
  if (over.empty() || over == "/" || !std::filesystem::is_directory(over, error)) return false;
  const std::string own = folder.string();
  if (own.starts_with(over.ends_with('/') ? over : over + "/")) return false;
  return ::mount(folder.c_str(), over.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

inline int run_child(const freetds_folders& folders, const std::function<int(const freetds_folders&)>& work) {
  if (!own_mount_namespace()) return kNoNamespace;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoNamespace;
  if (!bind_over(folders.etc, "/etc/freetds") || !bind_over(folders.home, passwd_home())) return kNoNamespace;
  return work(folders);
}

}  // namespace own_freetds_detail

// The exit status of `work` run in such a child within `limit`; nullopt
// when the child cannot have its own mount namespace here, or the machine
// has no /etc/freetds or home folder to stand in for. A child still
// running after `limit` is killed and counts as status -1.
inline std::optional<int> with_own_freetds_files(const std::function<int(const freetds_folders&)>& work,
                                                 std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const std::filesystem::path root = make_temp_folder("xov_freetds_");
  const freetds_folders folders{root / "etc", root / "home", root / "spare"};
  for (const auto& folder : {folders.etc, folders.home, folders.spare}) std::filesystem::create_directory(folder);
  const std::optional<int> status =
      exit_status_within(limit, [&] { return own_freetds_detail::run_child(folders, work); });
  std::filesystem::remove_all(root);
  if (status == own_freetds_detail::kNoNamespace) return std::nullopt;
  return status.value_or(-1);
}

// Writes `text` as the file `name` in `folder`.
inline void write_conf(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  std::ofstream(folder / name) << text;
}

}  // namespace xov_test
