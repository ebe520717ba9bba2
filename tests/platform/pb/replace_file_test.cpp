// Rewriting the settings file, which holds the database password: no byte
// of it is ever written into a file that others may read, a name planted
// beside it leads nowhere, and the file keeps its owner, group and mode.
//
// This program stands in its own write() for the C library's: while
// `watching` is set, every write into a regular file of the watched folder
// notes the mode, owner and group that file has at that moment. Its openat()
// can refuse files without a name (O_TMPFILE), as some file systems do, and
// its renameat() can end the process as it would rename a file into place.
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/pb/dbase.h"
#include "platform/pb/profile.h"
#include "platform/pb/replace_file.h"
#include "platform/pb/unique_fd.h"
#include "tests/support/file_text.h"
#include "tests/support/file_tree.h"
#include "tests/support/forked_child.h"
#include "tests/utils/qdutils_library.h"

namespace {

struct written_file {
  mode_t mode;
  uid_t owner;
  gid_t group;
};

std::atomic<bool> watching{false};
std::string watched_folder;
std::vector<written_file> writes_seen;
// Run once at the first write watched: another user acting while the
// content is written.
std::function<void()> at_first_write;
// While set, a file without a name (O_TMPFILE) is refused as a file system
// without them (NFS, vfat) refuses it.
std::atomic<bool> refuse_unnamed_files{false};
// While set, the process is killed as it would rename a file.
std::atomic<bool> die_at_rename{false};

void note_write(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
  if (n <= 0 || std::string(target, static_cast<size_t>(n)).rfind(watched_folder, 0) != 0) return;
  writes_seen.push_back({static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid});
  if (at_first_write) std::exchange(at_first_write, nullptr)();
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  using write_fn = ssize_t(int, const void*, size_t);
  static write_fn* real = reinterpret_cast<write_fn*>(::dlsym(RTLD_NEXT, "write"));
  if (watching.exchange(false)) {  // off while noting, so the note never sees itself
    note_write(fd);
    watching = true;
  }
  return real(fd, buffer, count);
}

extern "C" int openat(int folder, const char* name, int flags, ...) {
  using openat_fn = int(int, const char*, int, ...);
  static openat_fn* real = reinterpret_cast<openat_fn*>(::dlsym(RTLD_NEXT, "openat"));
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list rest;
    va_start(rest, flags);
    mode = static_cast<mode_t>(va_arg(rest, unsigned));
    va_end(rest);
  }
  if (refuse_unnamed_files && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return real(folder, name, flags, mode);
}

extern "C" int renameat(int old_folder, const char* old_name, int new_folder, const char* new_name) noexcept {
  using renameat_fn = int(int, const char*, int, const char*);
  static renameat_fn* real = reinterpret_cast<renameat_fn*>(::dlsym(RTLD_NEXT, "renameat"));
  if (die_at_rename) ::raise(SIGKILL);
  return real(old_folder, old_name, new_folder, new_name);
}

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;
constexpr uid_t kThirdUser = 4242;  // no user of the system: only a number
const char kSettings[] = "[XOVDatabase]\nLogid=sa\nLogpass=secret\n";

class SettingsRewrite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "xov_replace_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = (dir_ / "XOVREG.DLL").string();
    std::ofstream(file_, std::ios::binary) << kSettings;
    watched_folder = dir_.string() + "/";
    writes_seen.clear();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Sets the autostart flag with every write into the folder watched.
  int32_t set_flag() {
    watching = true;
    const int32_t result = pb::SetProfileString(file_, "start", "xovreg", "1");
    watching = false;
    return result;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir_)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Every name below the folder, with the text of each link, so that a
  // file appearing or a link turning into a file shows.
  std::vector<std::string> tree() const { return xov_test::tree_with_links(dir_); }

  // The links (name below the folder, link text) made fresh in the folders
  // "start" and "shared".
  void make_links(const std::vector<std::pair<std::string, std::string>>& links) {
    for (const char* folder : {"start", "shared", "shared/deep"}) {
      fs::remove_all(dir_ / folder);
      fs::create_directories(dir_ / folder);
    }
    for (const auto& [name, target] : links) fs::create_symlink(target, dir_ / name);
  }

  fs::path dir_;
  std::string file_;
};

TEST_F(SettingsRewrite, PasswordIsOnlyEverWrittenIntoAFileOfTheSettingsFilesMode) {
  for (mode_t mode : {0600, 0640}) {
    ASSERT_EQ(::chmod(file_.c_str(), mode), 0);
    writes_seen.clear();
    ASSERT_EQ(set_flag(), 1);
    ASSERT_FALSE(writes_seen.empty());
    for (const written_file& seen : writes_seen) EXPECT_EQ(seen.mode, mode) << std::oct << seen.mode;
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(names(), std::vector<std::string>{"XOVREG.DLL"});
  }
}

TEST_F(SettingsRewrite, LinkPlantedAtATemporaryNameIsNotFollowed) {
  const fs::path victim = dir_ / "victim";
  std::ofstream(victim) << "untouched";
  for (const char* suffix : {".tmp~", ".tmp", "~", ".new"}) fs::create_symlink(victim, file_ + suffix);
  ASSERT_EQ(set_flag(), 1);
  EXPECT_EQ(xov_test::read_text_file(victim), "untouched");
  for (const char* suffix : {".tmp~", ".tmp", "~", ".new"}) EXPECT_TRUE(fs::is_symlink(file_ + suffix)) << suffix;
  EXPECT_EQ(pb::ProfileString(file_, "XOVDatabase", "Logpass", ""), "secret");
}

// Root ticking the autostart box leaves the file to the user that runs the
// program.
TEST_F(SettingsRewrite, OwnerAndGroupAreKeptWhereTheProcessMaySetThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may hand a file to another user";
  ASSERT_EQ(::chown(file_.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
  ASSERT_EQ(set_flag(), 1);
  for (const written_file& seen : writes_seen) {
    EXPECT_EQ(seen.owner, kOtherUser);
    EXPECT_EQ(seen.group, kOtherGroup);
    EXPECT_EQ(seen.mode, 0600u);
  }
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_gid, kOtherGroup);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(SettingsRewrite, NewFileGetsTheDefaultModeAndAFailedWriteLeavesNothing) {
  const std::string fresh = (dir_ / "fresh.ini").string();
  const mode_t mask = ::umask(027);
  EXPECT_TRUE(pb::replace_file(fresh, "x=1\n"));
  ::umask(mask);
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(pb::replace_file((dir_ / "no" / "such.ini").string(), "x"));
  EXPECT_EQ(names(), (std::vector<std::string>{"XOVREG.DLL", "fresh.ini"}));
}

// A site keeps the settings file or a table on a shared folder and links it
// into the start-up folder: the write goes to the file at the end of the
// links, which may not exist yet, and every link stays as it was.
TEST_F(SettingsRewrite, WriteThroughLinksReachesTheirTargetAndKeepsTheLinks) {
  const std::string shared = (dir_ / "shared").string();
  struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;
    std::string target;  // below the folder
    bool target_exists;
  } cases[] = {
      {"a link to another folder", {{"start/XOVREG.DLL", shared + "/XOVREG.DLL"}}, "shared/XOVREG.DLL", true},
      {"a relative link", {{"start/XOVREG.DLL", "../shared/XOVREG.DLL"}}, "shared/XOVREG.DLL", true},
      // Each relative link counts from its own folder, not from the first.
      {"links through three levels",
       {{"start/XOVREG.DLL", "../shared/alias"}, {"shared/alias", "deep/alias"},
        {"shared/deep/alias", shared + "/XOVREG.DLL"}},
       "shared/XOVREG.DLL", true},
      {"a link to a file not made yet", {{"start/XOVREG.DLL", "../shared/deep/XOVREG.DLL"}}, "shared/deep/XOVREG.DLL",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_links(c.links);
    if (c.target_exists) std::ofstream(dir_ / c.target, std::ios::binary) << kSettings;
    std::vector<std::string> expected = tree();
    if (!c.target_exists) {
      expected.push_back(c.target);
      std::sort(expected.begin(), expected.end());
    }
    ASSERT_TRUE(pb::replace_file((dir_ / "start/XOVREG.DLL").string(), "[start]\nxovreg=1\n"));
    EXPECT_EQ(xov_test::read_text_file(dir_ / c.target), "[start]\nxovreg=1\n");
    EXPECT_EQ(tree(), expected) << "a link changed or a temporary stayed";
  }
}

// A name is the file its last part names, however it is spelled; one that
// ends in a folder names no file to write.
TEST_F(SettingsRewrite, NameIsWalkedAsTheKernelReadsIt) {
  fs::create_directories(dir_ / "a" / "b");
  const std::string d = dir_.string();
  struct {
    std::string name;
    std::string written;  // below the folder; empty: the write fails with EISDIR
  } cases[] = {
      {d + "/a/b/../x.ini", "a/x.ini"},
      {d + "/a/./b//y.ini", "a/b/y.ini"},
      {d + "//a/b/z.ini", "a/b/z.ini"},
      {d + "/a/b/", ""},
      {d + "/a/b/.", ""},
      {d + "/a/b/..", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> before = tree();
    errno = 0;
    EXPECT_EQ(pb::replace_file(c.name, "x=1\n"), !c.written.empty());
    if (c.written.empty()) {
      EXPECT_EQ(errno, EISDIR);
      EXPECT_EQ(tree(), before);
      continue;
    }
    EXPECT_EQ(xov_test::read_text_file(dir_ / c.written), "x=1\n");
  }
}

TEST_F(SettingsRewrite, LinksInALoopFailTheWriteAndChangeNothing) {
  const std::vector<std::pair<std::string, std::string>> loops[] = {
      {{"start/XOVREG.DLL", "XOVREG.DLL"}},
      {{"start/XOVREG.DLL", "../shared/alias"}, {"shared/alias", "../start/XOVREG.DLL"}},
  };
  for (const auto& links : loops) {
    SCOPED_TRACE(links.size());
    make_links(links);
    const std::vector<std::string> before = tree();
    errno = 0;
    EXPECT_FALSE(pb::replace_file((dir_ / "start/XOVREG.DLL").string(), kSettings));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(tree(), before);
  }
}

// In a folder where anyone may add a name (world-writable, sticky as /tmp or
// not), a link another user put there is no way for this process to pick
// which file it writes: such a link is followed only when it is the writer's
// own or the folder owner's; and another user's link, wherever it lies,
// leads only to a file of his own.
TEST_F(SettingsRewrite, LinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  const fs::path victim = dir_ / "shared" / "victim";
  struct {
    const char* what;
    uid_t folder_owner;
    uid_t link_owner;
    fs::perms folder_mode;
    const char* target;  // below the folder "shared"
    bool followed;
  } cases[] = {
      {"another user's link to an existing file", 0, kOtherUser, fs::perms::all | fs::perms::sticky_bit, "victim",
       false},
      {"another user's link to a file not made yet", 0, kOtherUser, fs::perms::all | fs::perms::sticky_bit,
       "planted", false},
      {"the writer's own link", 0, 0, fs::perms::all | fs::perms::sticky_bit, "victim", true},
      {"a link of the folder's owner to a file of the writer's", kOtherUser, kOtherUser,
       fs::perms::all | fs::perms::sticky_bit, "victim", false},
      {"another user's link in a world-writable folder without the sticky bit", 0, kOtherUser, fs::perms::all,
       "victim", false},
      {"another user's link to a file of the writer's in a folder only its owner may write", 0, kOtherUser,
       fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec, "victim", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_links({});
    std::ofstream(victim, std::ios::binary) << kSettings;
    const fs::path link = dir_ / "start" / "XOVREG.DLL";
    fs::create_symlink(dir_ / "shared" / c.target, link);
    ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    ASSERT_EQ(::chown((dir_ / "start").c_str(), c.folder_owner, c.folder_owner), 0);
    fs::permissions(dir_ / "start", c.folder_mode);
    const std::vector<std::string> before = tree();
    errno = 0;
    EXPECT_EQ(pb::replace_file(link.string(), "[start]\nxovreg=1\n"), c.followed);
    if (c.followed) {
      EXPECT_EQ(xov_test::read_text_file(dir_ / "shared" / c.target), "[start]\nxovreg=1\n");
      continue;
    }
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(xov_test::read_text_file(victim), kSettings);
    EXPECT_EQ(tree(), before) << "a file was made at the planted link's target";
  }
}

// Runs `action` in a child process as the other user (with no group of
// root's left); the child's exit status: 0 when the action returned true.
int exit_status_as_other_user(const std::function<bool()>& action) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0) ::_exit(2);
    ::_exit(action() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A user who may write the settings file but not its folder can still save
// a setting: the file is then rewritten in place, keeping its owner and
// mode. So can one who may add a file to a sticky folder but not replace
// another user's file there. Where neither may be written, nothing is.
TEST_F(SettingsRewrite, FileInAFolderItsUserMayNotWriteIsRewrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may act as another user";
  const fs::perms others_enter = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
  const fs::perms sticky_shared = fs::perms::all | fs::perms::sticky_bit;
  struct {
    const char* what;
    fs::perms folder;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* password;
    std::string expected;
  } cases[] = {
      {"shorter content", others_enter, kOtherUser, kOtherGroup, 0644, "", "[XOVDatabase]\nLogid=sa\nLogpass=\n"},
      {"longer content", others_enter, kOtherUser, kOtherGroup, 0644, "a much longer secret",
       "[XOVDatabase]\nLogid=sa\nLogpass=a much longer secret\n"},
      {"neither folder nor file may be written", others_enter, 0, 0, 0644, "", kSettings},
      {"the folder owner's file in a sticky folder", sticky_shared, 0, 0, 0666, "",
       "[XOVDatabase]\nLogid=sa\nLogpass=\n"},
      // A file anyone may write, of a third user, could be there to catch
      // the password: it is not written.
      {"a third user's file in a sticky folder", sticky_shared, kThirdUser, kThirdUser, 0666, "", kSettings},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(dir_, c.folder);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << kSettings;
    ASSERT_EQ(::chown(file_.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(file_.c_str(), c.mode), 0);
    const bool may_write = c.expected != kSettings;
    EXPECT_EQ(exit_status_as_other_user(
                  [&] { return pb::SetProfileString(file_, "XOVDatabase", "Logpass", c.password) == 1; }),
              may_write ? 0 : 1);
    EXPECT_EQ(xov_test::read_text_file(file_), c.expected);
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(names(), std::vector<std::string>{"XOVREG.DLL"});
  }
}

// A new file takes its name only while the name is free. Whatever another
// user puts there while the content is written (a file anyone may read, or
// a link to a file of his choice) stays as it is, and gets nothing.
TEST_F(SettingsRewrite, NameTakenWhileANewFileIsWrittenIsLeftAsItIs) {
  const std::string fresh = (dir_ / "fresh.ini").string();
  const fs::path victim = dir_ / "victim";
  struct {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"a file anyone may read and write",
       [&] {
         std::ofstream(fresh) << "his";
         ::chmod(fresh.c_str(), 0666);
       }},
      {"a link to another file", [&] { fs::create_symlink(victim, fresh); }},
  };
  // With a temporary without a name, and with a named one where the file
  // system has no files without a name.
  for (const bool unnamed_refused : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (unnamed_refused ? ", named temporary" : ""));
      fs::remove(fresh);
      std::ofstream(victim) << "untouched";
      const bool planted_link = std::string(c.what).find("link") != std::string::npos;
      at_first_write = c.plant;
      refuse_unnamed_files = unnamed_refused;
      watching = true;
      errno = 0;
      EXPECT_FALSE(pb::replace_file(fresh, kSettings));
      const int error = errno;
      watching = false;
      refuse_unnamed_files = false;
      at_first_write = nullptr;
      EXPECT_EQ(error, EEXIST);
      EXPECT_EQ(xov_test::read_text_file(victim), "untouched");
      EXPECT_EQ(fs::is_symlink(fresh), planted_link);
      if (!planted_link) {
        EXPECT_EQ(xov_test::read_text_file(fresh), "his");
      }
      EXPECT_EQ(names(), (std::vector<std::string>{"XOVREG.DLL", "fresh.ini", "victim"})) << "a temporary stayed";
    }
  }
}

// A small file system of its own, mounted for one test and gone after it.
class small_tmpfs {
 public:
  explicit small_tmpfs(const fs::path& where, const std::string& size = "64k") : where_(where) {
    fs::create_directory(where_);
    mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~small_tmpfs() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  small_tmpfs(const small_tmpfs&) = delete;
  small_tmpfs& operator=(const small_tmpfs&) = delete;
  bool mounted() const { return mounted_; }

  // Fills every byte still free with the file `filler`.
  void fill() const {
    const int fd = ::open((where_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }
  void free_space() const { fs::remove(where_ / "filler"); }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// A file rewritten in place on a full disk keeps its old content: the space
// the longer content needs is taken before any old byte is overwritten.
TEST_F(SettingsRewrite, FullDiskLeavesAFileRewrittenInPlaceAsItWas) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may mount a small file system and act as another user";
  const fs::perms others_enter = fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir_, others_enter);
  small_tmpfs disk(dir_ / "small");
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs may be mounted here: " << std::strerror(errno);
  const fs::path till = dir_ / "small" / "till";
  fs::create_directory(till);
  fs::permissions(till, others_enter);
  const std::string file = (till / "XOVREG.DLL").string();
  const std::string old_content = "[XOVDatabase]\nLogpass=secret\n[pos]\nnote=" + std::string(6000, 'o') + "\n";
  std::ofstream(file, std::ios::binary) << old_content;
  ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  const std::string longer(3000, 'n');
  auto save_longer_password = [&] { return pb::SetProfileString(file, "XOVDatabase", "Logpass", longer) == 1; };

  disk.fill();
  EXPECT_EQ(exit_status_as_other_user(save_longer_password), 1);
  EXPECT_EQ(xov_test::read_text_file(file), old_content);

  disk.free_space();
  EXPECT_EQ(exit_status_as_other_user(save_longer_password), 0);
  EXPECT_EQ(pb::ProfileString(file, "XOVDatabase", "Logpass", ""), longer);
  EXPECT_EQ(pb::ProfileString(file, "pos", "note", ""), std::string(6000, 'o'));
}

// The folder's names, sorted.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Runs `write` in a child process that `arm` has set up to die at some
// point of it; true when the child was killed (and did not end otherwise).
bool killed_while_writing(const std::function<void()>& arm, const std::function<void()>& write) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    arm();
    write();
    ::_exit(0);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Runs `write` in a new process, a forked child: a process looks for what
// dead writers left beside a file at its own first write of the file only,
// and what this test process looked at does not count for the child. True
// when `write` returned true.
bool written_by_new_process(const std::function<bool()>& write) {
  return xov_test::exit_status_within(std::chrono::seconds(60), [&] { return write() ? 0 : 1; }) == 0;
}

// A till killed while it saves its settings keeps the old file whole, and
// the next program's first write of the file removes whatever temporary the
// dead writer left: while the content is written there is none where the file system
// has files without a name, and a named one where it has not; as the new
// file is renamed into place there is one either way. The same holds for
// the longest name a file may have, whose temporary's name is shortened.
TEST_F(SettingsRewrite, NextWriteRemovesTheTemporaryOfAWriterKilledMidWrite) {
  struct {
    const char* what;
    bool unnamed_refused;
    bool at_rename;
  } points[] = {
      {"killed while the content is written", false, false},
      {"killed as the new file is renamed into place", false, true},
      {"no files without a name, killed while the content is written", true, false},
      {"no files without a name, killed as the new file is renamed", true, true},
  };
  for (const std::string& leaf : {std::string("XOVREG.DLL"), std::string(251, 'x') + ".DLL"}) {
    for (const auto& point : points) {
      SCOPED_TRACE(std::string(point.what) + ", a name of " + std::to_string(leaf.size()) + " bytes");
      fs::remove_all(dir_);
      fs::create_directory(dir_);
      const std::string file = (dir_ / leaf).string();
      std::ofstream(file, std::ios::binary) << kSettings;
      const auto arm = [&] {
        refuse_unnamed_files = point.unnamed_refused;
        if (point.at_rename) {
          die_at_rename = true;
          return;
        }
        at_first_write = [] { ::raise(SIGKILL); };
        watching = true;
      };
      ASSERT_TRUE(killed_while_writing(arm, [&] { pb::replace_file(file, "[start]\nxovreg=1\n"); }));
      EXPECT_EQ(xov_test::read_text_file(file), kSettings);
      EXPECT_EQ(names_in(dir_).size(), point.unnamed_refused || point.at_rename ? 2u : 1u)
          << "the dead writer left no temporary where it should, or more";
      ASSERT_TRUE(written_by_new_process([&] { return pb::replace_file(file, "[start]\nxovreg=0\n"); }));
      EXPECT_EQ(names_in(dir_), std::vector<std::string>{leaf});
      EXPECT_EQ(xov_test::read_text_file(file), "[start]\nxovreg=0\n");
    }
  }
}

// The settings content of one generation: 200 lines that all tell it.
std::string generation(unsigned number) {
  std::string text;
  for (int line = 0; line < 200; ++line) text += "key" + std::to_string(line) + "=" + std::to_string(number) + "\n";
  return text;
}

// True when `text` is the whole content of one generation.
bool whole_generation(const std::string& text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  return text == generation(static_cast<unsigned>(std::strtoul(text.c_str() + equals + 1, nullptr, 10)));
}

// Writers killed at random moments, again and again, on the disk and on a
// tmpfs, with and without files without a name: the file always holds one
// whole content, and after one more write by a new process nothing else is
// left.
TEST_F(SettingsRewrite, WritersKilledAtRandomLeaveAWholeFileAndNothingAfterTheNextWrite) {
  constexpr int kKills = 50;
  const bool root = ::geteuid() == 0;
  small_tmpfs memory(dir_ / "memory", "4m");
  if (!memory.mounted()) std::printf("no tmpfs: %s\n", root ? std::strerror(errno) : "only root may mount one");
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> pause_us(0, 5000);
  for (const char* place : {"disk", "memory"}) {
    if (std::string(place) == "memory" && !memory.mounted()) continue;
    for (const bool unnamed_refused : {false, true}) {
      SCOPED_TRACE(std::string(place) + (unnamed_refused ? ", no files without a name" : ""));
      const fs::path folder = dir_ / place / "till";
      fs::create_directories(folder);
      const std::string file = (folder / "XOVREG.DLL").string();
      std::ofstream(file, std::ios::binary | std::ios::trunc) << generation(0);
      for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          refuse_unnamed_files = unnamed_refused;
          for (unsigned number = 1;; ++number) pb::replace_file(file, generation(number));
        }
        ::usleep(static_cast<useconds_t>(pause_us(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        ASSERT_TRUE(whole_generation(xov_test::read_text_file(file))) << "after kill " << kill;
      }
      ASSERT_TRUE(written_by_new_process([&] { return pb::replace_file(file, generation(0)); }));
      EXPECT_EQ(names_in(folder), std::vector<std::string>{"XOVREG.DLL"});
      EXPECT_EQ(xov_test::read_text_file(file), generation(0));
      fs::remove_all(folder);
    }
  }
}

// What the next writer removes is only what a dead writer of the file left:
// a regular file of a temporary name of that file, of the kind a writer
// makes (one name, mode 0600, the writer's own or handed to the file's
// owner), that no one holds locked, and that the walk's rule lets the
// process use (in a folder every user may write, only its own or the folder
// owner's). A writer holds its temporary locked (flock) while it lives; a
// lock is held by an open file, so a second open of the file, in the writer
// forked after it was locked here, is refused the lock as another process's
// would be.
TEST_F(SettingsRewrite, OnlyTheTemporariesOfDeadWritersAreRemoved) {
  const std::string temporary = ".XOVREG.DLL.xovreg-AbC123";
  const fs::path victim = dir_ / "victim";
  const auto plain_file = [](const fs::path& name) {
    std::ofstream(name) << "left";
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
    return pb::unique_fd();
  };
  const auto owned_by = [&](uid_t owner) {
    return [&, owner](const fs::path& name) {
      plain_file(name);
      if (::chown(name.c_str(), owner, owner) != 0) ADD_FAILURE() << std::strerror(errno);
      return pb::unique_fd();
    };
  };
  struct {
    const char* what;
    std::string name;
    std::function<pb::unique_fd(const fs::path&)> make;  // what it returns is held open while the file is written
    bool removed;
    uid_t file_owner = 0;  // when it needs root; else the file is the process's
    bool needs_root = false;
    bool shared_with_everyone = false;  // the folder is sticky and world-writable, as /tmp
  } cases[] = {
      {"a dead writer's temporary", temporary, plain_file, true},
      {"a temporary its living writer holds locked", temporary,
       [&](const fs::path& name) {
         plain_file(name);
         pb::unique_fd held(::open(name.c_str(), O_WRONLY | O_CLOEXEC));
         if (::flock(held.get(), LOCK_EX) != 0) ADD_FAILURE() << std::strerror(errno);
         return held;
       },
       false},
      {"a dead writer's temporary handed to the file's owner", temporary, owned_by(kOtherUser), true, kOtherUser,
       true},
      {"a temporary of a user who is neither the writer nor the file's owner", temporary, owned_by(kThirdUser),
       false, 0, true},
      {"another user's temporary in a folder every user may write", temporary, owned_by(kThirdUser), false, 0, true,
       true},
      {"a backup of the file", "XOVREG.DLL.backup", plain_file, false},
      {"a dated copy of the file", "XOVREG.DLL.202607", plain_file, false},
      {"a name with a longer ending", temporary + "4", plain_file, false},
      {"another file's temporary", ".OTHER.INI.xovreg-AbC123", plain_file, false},
      {"a link at a temporary's name", temporary,
       [&](const fs::path& name) {
         fs::create_symlink(victim, name);
         return pb::unique_fd();
       },
       false},
      {"a FIFO at a temporary's name", temporary,
       [](const fs::path& name) {
         ::mkfifo(name.c_str(), 0600);
         return pb::unique_fd();
       },
       false},
      {"a folder at a temporary's name", temporary,
       [](const fs::path& name) {
         fs::create_directory(name);
         return pb::unique_fd();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && ::geteuid() != 0) {
      std::printf("skipped %s: only root may give a file to another user\n", c.what);
      continue;
    }
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    if (c.shared_with_everyone) fs::permissions(dir_, fs::perms::all | fs::perms::sticky_bit);
    std::ofstream(victim) << "untouched";
    std::ofstream(file_, std::ios::binary) << kSettings;
    if (c.needs_root) {
      ASSERT_EQ(::chown(file_.c_str(), c.file_owner, c.file_owner), 0);
    }
    const pb::unique_fd held = c.make(dir_ / c.name);
    ASSERT_TRUE(written_by_new_process([&] { return pb::replace_file(file_, "[start]\nxovreg=1\n"); }));
    EXPECT_EQ(fs::exists(fs::symlink_status(dir_ / c.name)), !c.removed);
    EXPECT_EQ(xov_test::read_text_file(victim), "untouched");
    EXPECT_EQ(xov_test::read_text_file(file_), "[start]\nxovreg=1\n");
  }
}

constexpr gid_t kTillGroup = 4300;
constexpr uid_t kTillMember = 4301;
constexpr uid_t kOtherTillMember = 4302;

// Turns a forked child into the member `member` of the till group; ends it
// when it cannot.
void become_till_member(uid_t member) {
  const gid_t groups[] = {kTillGroup};
  if (::setgroups(1, groups) != 0 || ::setgid(member) != 0 || ::setuid(member) != 0) ::_exit(2);
}

// A person may keep a copy beside the settings file or the drawer table
// under any name, and a member of a till group his own files in the till
// folder: none of them is taken for a dead writer's temporary, whatever its
// name, mode or age. Beside them, the temporary that a settings save or a
// drawer-table write left when it was killed as it renamed the file into
// place is removed by the next process's write.
TEST_F(SettingsRewrite, PersonsFilesBesideTheFileOutliveItsWrites) {
  const struct {
    const char* what;
    std::string leaf;
    std::function<bool(const std::string& name)> write;
  } writers[] = {
      {"settings save", "XOVREG.DLL",
       [](const std::string& name) { return pb::SetProfileString(name, "start", "xovreg", "1") == 1; }},
      {"drawer table write", "opendrawer.dbf",
       [](const std::string& name) {
         return pb::dbase::write_table(name, {{"cashier", pb::column_kind::text, 10, 0, "", 0}}, {});
       }},
  };
  // The written file has mode 0640.
  const struct {
    const char* what;
    std::string before_leaf, after_leaf;  // the person's file is named before_leaf + leaf + after_leaf
    mode_t mode = 0600;
    bool second_name = false;
    bool another_members_in_till_folder = false;
  } cases[] = {
      {"a backup", "", ".tmp.backup"},
      {"a dated copy", "", ".tmp.202612"},
      {"the file as it was before a change", "", ".tmp.Before"},
      {"what a writer of a former version left", "", ".tmp.Xy12Zq"},
      {"a file of a temporary's name that others may read", ".", ".xovreg-AbC123", 0644},
      {"a file of a temporary's name that has a second name", ".", ".xovreg-AbC123", 0600, true},
      // Of the mode the written file hands on, and which the writer may read and lock.
      {"another member's file of a temporary's name in a till folder", ".", ".xovreg-AbC123", 0640, false, true},
  };
  for (const auto& w : writers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      const bool in_till_folder = c.another_members_in_till_folder;
      if (in_till_folder && ::geteuid() != 0) {
        std::printf("skipped %s: only root may act as members of a group\n", c.what);
        continue;
      }
      fs::remove_all(dir_);
      fs::create_directory(dir_);
      if (in_till_folder) {
        ASSERT_EQ(::chown(dir_.c_str(), 0, kTillGroup), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), 02770), 0);
      }
      const auto as_writer = [&] {
        if (in_till_folder) become_till_member(kTillMember);
      };
      const std::string file = (dir_ / w.leaf).string();
      ASSERT_TRUE(written_by_new_process([&] {
        as_writer();
        return w.write(file);
      }));
      ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
      const auto arm = [&] {
        as_writer();
        die_at_rename = true;
      };
      ASSERT_TRUE(killed_while_writing(arm, [&] { w.write(file); }));
      ASSERT_EQ(names_in(dir_).size(), 2u) << "the killed writer left no temporary";

      const std::string mine = c.before_leaf + w.leaf + c.after_leaf;
      std::vector<std::string> expected = {w.leaf, mine};
      std::ofstream(dir_ / mine) << "mine";
      ASSERT_EQ(::chmod((dir_ / mine).c_str(), c.mode), 0);
      if (in_till_folder) {
        ASSERT_EQ(::chown((dir_ / mine).c_str(), kOtherTillMember, kTillGroup), 0);
      }
      if (c.second_name) {
        fs::create_hard_link(dir_ / mine, dir_ / "mine.copy");
        expected.push_back("mine.copy");
      }
      std::sort(expected.begin(), expected.end());
      ASSERT_TRUE(written_by_new_process([&] {
        as_writer();
        return w.write(file);
      }));
      EXPECT_EQ(names_in(dir_), expected) << "a person's file went, or the dead writer's temporary stayed";
      EXPECT_EQ(xov_test::read_text_file(dir_ / mine), "mine");
    }
  }
}

// A process looks for what dead writers left beside a file at its first
// write of the file only, so that its later saves in a folder of many names
// cost what they cost in a small one: a temporary that a writer killed
// after that first write left stays until a new process writes the file.
TEST_F(SettingsRewrite, OnlyTheFirstWriteOfAFileInAProcessLooksForLeftovers) {
  const auto save = [&] { return pb::SetProfileString(file_, "start", "xovreg", "1") == 1; };
  const auto two_saves_around_a_killed_one = [&] {
    if (!save()) return 1;
    if (!killed_while_writing([] { die_at_rename = true; }, [&] { save(); }) || names_in(dir_).size() != 2) return 2;
    if (!save()) return 3;
    return names_in(dir_).size() == 2 ? 0 : 4;
  };
  EXPECT_EQ(xov_test::exit_status_within(std::chrono::seconds(60), two_saves_around_a_killed_one), 0)
      << "1 or 3: a save failed; 2: the killed save left no temporary; 4: the second save removed it";
  ASSERT_TRUE(written_by_new_process(save));
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"XOVREG.DLL"});
}

// A writer that replaces a whole file: true when it wrote `name`; when it
// `tells_why`, errno says why it did not.
struct replacing_writer {
  const char* what;
  std::function<bool(const std::string& name)> write;
  bool tells_why = false;
};

// Makes a socket bound at `name`.
bool make_socket(const char* name) {
  const pb::unique_fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
  return fd.valid() && ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Root writes for the first time a name at which another user left
// something. Only a regular file with one name gives its owner to the file
// that replaces it, and the new file is never more open than the one it
// replaces: another user's hard link to a file anyone may write gives a file
// of the default mode, a 0600 file with a backup link stays 0600. A FIFO, a
// socket or a device there is never replaced. The same for every writer of
// whole files: the settings, a table, the text conversion.
TEST_F(SettingsRewrite, OnlyARegularFileWithOneNameGivesItsOwnerAndModeToWhatReplacesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may make files of another user";
  const fs::path source = dir_ / "source.txt";
  std::ofstream(source) << "text\n";
  auto* const convert = QDUTILS_BIND(filejt2ft);
  ASSERT_NE(convert, nullptr);
  const replacing_writer writers[] = {
      {"settings write", [](const std::string& name) { return pb::replace_file(name, "[start]\nxovreg=1\n"); },
       true},
      {"setting saved", [](const std::string& name) { return pb::SetProfileString(name, "start", "xovreg", "1") == 1; }},
      {"table write",
       [](const std::string& name) {
         return pb::dbase::write_table(name, {{"cashier", pb::column_kind::text, 10, 0, "", 0}}, {});
       },
       true},
      // Which tells nothing: it wrote when the name holds its text.
      {"text conversion",
       [&](const std::string& name) {
         convert(source.c_str(), name.c_str());
         struct stat st {};
         return ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && xov_test::read_text_file(name) == "text\r\n";
       }},
  };
  const fs::path roots_file = dir_ / "roots";
  struct {
    const char* what;
    std::function<int(const char* name)> make;  // 0 when made
    uid_t owner;                                 // of what was made
    bool replaced;
    uid_t new_owner;
    mode_t new_mode;
  } cases[] = {
      {"another user's FIFO anyone may write", [](const char* name) { return ::mkfifo(name, 0666); }, kOtherUser,
       false, 0, 0},
      {"another user's socket", [](const char* name) { return make_socket(name) ? 0 : -1; }, kOtherUser, false, 0, 0},
      {"another user's device", [](const char* name) { return ::mknod(name, S_IFCHR | 0666, makedev(1, 3)); },
       kOtherUser, false, 0, 0},
      {"another user's hard link to root's file anyone may write",
       [&](const char* name) { return ::link(roots_file.c_str(), name); }, kOtherUser, true, 0, 0644},
      {"root's 0600 file with a backup link",
       [&](const char* name) {
         ::chmod(roots_file.c_str(), 0600);
         return ::link(roots_file.c_str(), name);
       },
       0, true, 0, 0600},
      {"another user's file with one name",
       [](const char* name) {
         std::ofstream(name) << "[start]\n";
         return ::chmod(name, 0666);
       },
       kOtherUser, true, kOtherUser, 0666},
      {"nothing", [](const char*) { return 0; }, 0, true, 0, 0644},
  };
  const mode_t mask = ::umask(022);
  for (const auto& c : cases) {
    for (const replacing_writer& w : writers) {
      SCOPED_TRACE(std::string(c.what) + ", " + w.what);
      fs::remove_all(dir_ / "till");
      fs::create_directory(dir_ / "till");
      std::ofstream(roots_file, std::ios::trunc) << "[root]\n";
      ::chmod(roots_file.c_str(), 0666);
      const std::string name = (dir_ / "till" / "XOVREG.DLL").string();
      if (c.make(name.c_str()) != 0) {
        std::printf("skipped %s: %s\n", c.what, std::strerror(errno));
        break;
      }
      struct stat before {};
      const bool found = ::lstat(name.c_str(), &before) == 0;
      if (found) {
        ASSERT_EQ(::lchown(name.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::lstat(name.c_str(), &before), 0);
      }
      errno = 0;
      EXPECT_EQ(w.write(name), c.replaced);
      const int error = errno;
      if (!c.replaced && w.tells_why) {
        EXPECT_EQ(error, EINVAL) << std::strerror(error);
      }
      struct stat after {};
      ASSERT_EQ(::lstat(name.c_str(), &after), 0);
      EXPECT_EQ(xov_test::read_text_file(roots_file), "[root]\n") << "root's file was written through the link";
      if (!c.replaced) {
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, c.owner);
        continue;
      }
      EXPECT_TRUE(S_ISREG(after.st_mode));
      EXPECT_TRUE(!found || after.st_ino != before.st_ino);
      EXPECT_EQ(after.st_nlink, 1u);
      EXPECT_EQ(after.st_uid, c.new_owner);
      EXPECT_EQ(after.st_mode & 07777, c.new_mode) << std::oct << (after.st_mode & 07777);
    }
  }
  ::umask(mask);
}

// A member of a shared till folder who replaces another member's private
// file (0660, in that member's own group) cannot give the new file that
// group: the till group it gets instead gets none of the old group's rights,
// so a member who could not read the old file cannot read the new one.
TEST_F(SettingsRewrite, ReplacementGivesNoRightsToAGroupTheOldFileWasNotIn) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may act as members of a group";
  constexpr gid_t kTill = 4300;
  constexpr uid_t kOwner = 4301, kWriter = 4302;
  const fs::path till = dir_ / "till";
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::create_directory(till);
  ASSERT_EQ(::chown(till.c_str(), 0, kTill), 0);
  ASSERT_EQ(::chmod(till.c_str(), 02775), 0);
  const std::string file = (till / "XOVREG.DLL").string();
  std::ofstream(file) << kSettings;
  ASSERT_EQ(::chown(file.c_str(), kOwner, kOwner), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const gid_t groups[] = {kTill};
    if (::setgroups(1, groups) != 0 || ::setgid(kWriter) != 0 || ::setuid(kWriter) != 0) ::_exit(2);
    ::_exit(pb::replace_file(file, "[start]\nxovreg=1\n") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(status, 0);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_gid, kTill);
  EXPECT_EQ(after.st_mode & 07777, 0600u) << std::oct << (after.st_mode & 07777);
}

// A settings file a container binds in over its name cannot be replaced
// (EBUSY): it is rewritten in place, as the kernel's open would write it.
TEST_F(SettingsRewrite, FileMountedOverItsNameIsRewrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may mount";
  const fs::path host = dir_ / "host.ini";
  std::ofstream(host) << kSettings;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(3);
    if (::mount(host.c_str(), file_.c_str(), nullptr, MS_BIND, nullptr) != 0) ::_exit(3);
    ::_exit(pb::replace_file(file_, "[start]\nxovreg=1\n") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(xov_test::read_text_file(host), "[start]\nxovreg=1\n");
}

}  // namespace
