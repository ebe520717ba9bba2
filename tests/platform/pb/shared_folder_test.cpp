// Every writer and locker of a file (the settings write, the table lock, the
// line file) walks its name the same way: a link that another user put in a
// folder other users may write, on the way or at the end, chooses nothing,
// and a file another user owns in a sticky shared folder is not written.
// The cases need a second user, so they run as root and skip otherwise.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/file_text.h"
#include "tests/support/file_tree.h"
#include "tests/support/file_uses.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;
const char kVictim[] = "his own file\n";

// One writer: true when it wrote (or locked) the file the name leads to;
// errno tells why it did not.
struct writer {
  const char* what;
  const char* leaf;
  std::function<bool(const std::string&)> write;
};

const writer kWriters[] = {
    {"settings write", "XOVREG.DLL", xov_test::write_settings},
    {"table lock", "opendrawer.dbf", xov_test::lock_table},
    {"line file", "cdisplay", xov_test::write_line_file},
};

// A folder /base with "sticky" (as /tmp), "open" (world-writable without the
// sticky bit) and "his", a folder of the other user in which each writer's
// file name is his link to his file "victim".
class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may make links of another user";
    base_ = xov_test::make_temp_folder("xov_shared_");
    fs::permissions(base_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    make_folder("sticky", fs::perms::all | fs::perms::sticky_bit, 0);
    make_folder("open", fs::perms::all, 0);
    make_folder("his", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec, kOtherUser);
    std::ofstream(base_ / "his" / "victim") << kVictim;
    own("his/victim", kOtherUser);
    for (const writer& w : kWriters) link(std::string("his/") + w.leaf, base_ / "his" / "victim", kOtherUser);
  }
  void TearDown() override {
    if (!base_.empty()) fs::remove_all(base_);
  }

  void make_folder(const std::string& name, fs::perms mode, uid_t owner) {
    fs::create_directory(base_ / name);
    own(name, owner);
    fs::permissions(base_ / name, mode);
  }
  void own(const std::string& name, uid_t owner) {
    ASSERT_EQ(::lchown((base_ / name).c_str(), owner, owner), 0) << name;
  }
  void link(const std::string& name, const fs::path& target, uid_t owner) {
    fs::create_symlink(target, base_ / name);
    own(name, owner);
  }

  std::vector<std::string> tree() const { return xov_test::tree_with_links(base_); }

  fs::path base_;
};

TEST_F(SharedFolder, LinksAnotherUserPlantedOnTheWayAreNotFollowed) {
  struct {
    const char* what;
    const char* link;  // planted by the other user, to the folder "his" or to his file
    bool to_folder;
    std::string name_below;  // the name each writer is given, below the base folder
  } cases[] = {
      {"a folder link in a sticky folder", "sticky/evil", true, "sticky/evil/"},
      {"a folder link in a world-writable folder", "open/evil", true, "open/evil/"},
      {"a link in a world-writable folder without the sticky bit", "open/", false, "open/"},
      {"a link in a sticky folder", "sticky/", false, "sticky/"},
  };
  for (const auto& c : cases) {
    for (const writer& w : kWriters) {
      SCOPED_TRACE(std::string(c.what) + ", " + w.what);
      const std::string planted = c.to_folder ? std::string(c.link) : std::string(c.link) + w.leaf;
      link(planted, c.to_folder ? base_ / "his" : base_ / "his" / "victim", kOtherUser);
      const std::vector<std::string> before = tree();
      errno = 0;
      EXPECT_FALSE(w.write((base_ / (c.name_below + w.leaf)).string()));
      EXPECT_EQ(errno, EACCES);
      EXPECT_EQ(xov_test::read_text_file(base_ / "his" / "victim"), kVictim);
      EXPECT_EQ(tree(), before) << "a file was made where the planted link leads";
      fs::remove(base_ / planted);
    }
  }
}

// The writer's own link to the other user's folder is followed, and so is
// his link there to his own file.
TEST_F(SharedFolder, OwnLinksAndAnotherUsersLinkToHisOwnFileAreFollowed) {
  link("sticky/mine", base_ / "his", 0);
  for (const writer& w : kWriters) {
    SCOPED_TRACE(w.what);
    EXPECT_TRUE(w.write((base_ / "sticky/mine" / w.leaf).string())) << std::strerror(errno);
    std::ofstream(base_ / "his" / "victim") << kVictim;
  }
}

// In a sticky shared folder a file of another user (not the folder's owner)
// may be there to receive what the process writes: it is not written, and
// the settings it would have got are not handed to him.
TEST_F(SharedFolder, AnotherUsersFileInAStickyFolderIsNotWritten) {
  for (const writer& w : {kWriters[0], kWriters[2]}) {
    SCOPED_TRACE(w.what);
    const fs::path file = base_ / "sticky" / w.leaf;
    std::ofstream(file) << kVictim;
    own(fs::path("sticky") / w.leaf, kOtherUser);
    fs::permissions(file, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    errno = 0;
    EXPECT_FALSE(w.write(file.string()));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(xov_test::read_text_file(file), kVictim);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOtherUser);
  }
}

}  // namespace
