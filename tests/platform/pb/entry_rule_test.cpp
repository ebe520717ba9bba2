// One rule for every entry a walk meets, for every writer and for the
// settings read: in a folder every user may write only the process user's,
// the folder owner's and root's entries count, another user's link leads only to
// what he owns, and a folder only a group may write is shared by its members.
// The cases need other users and a group, so they run as root (which gives
// each case's process bare user and group numbers) and skip otherwise.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/log_file.h"
#include "tests/support/file_text.h"
#include "tests/support/file_tree.h"
#include "tests/support/file_uses.h"
#include "tests/support/forked_child.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr gid_t kTillGroup = 4300;
constexpr const char kVictim[] = "not to be touched\n";
constexpr const char* kShared = xov_test::kWrittenSettings;

struct identity {
  uid_t uid;
  std::vector<gid_t> groups;  // besides its own group, numbered as the user
};
const identity kRoot{0, {}};
const identity kIntruder{4303, {}};           // a user of the machine, not of the till group
const identity kMember{4301, {kTillGroup}};   // runs the till
const identity kOtherMember{4302, {kTillGroup}};

// One way of using the file a name leads to: true when it was used; errno
// tells why not.
struct user_of_file {
  const char* what;
  const char* leaf;
  std::function<bool(const std::string&)> use;
  bool sets_errno = true;
};

constexpr const char kLogLine[] = "a line for the log";

const user_of_file kUsers[] = {
    {"settings write", "XOVREG.DLL", xov_test::write_settings},
    {"settings read", "XOVREG.DLL", xov_test::read_settings},
    {"table lock", "opendrawer.dbf", xov_test::lock_table},
    {"line file", "cdisplay", xov_test::write_line_file},
    {"log", "xovreg.log",
     [](const std::string& name) {
       win32::append_to_log_file(name, kLogLine);
       return xov_test::read_text_file(name).find(kLogLine) != std::string::npos;
     },
     false},
};

// The folders every case starts from, below a new base folder of root's:
//   sticky/  1777 root       open/   0777 root
//   G/       2775 root:till  (the shared till folder)
//   roots/   0755 root       with root's file of each leaf
//   vhome/   0700 member     with the member's private file of each leaf
//   ahome/   0755 intruder
class EntryRule : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may act as other users and a group";
  }
  void TearDown() override {
    if (!base_.empty()) fs::remove_all(base_);
  }

  // The cases plant their entries with these.
 public:
  void lay_out() {
    if (!base_.empty()) fs::remove_all(base_);
    base_ = xov_test::make_temp_folder("xov_rule_");
    ::chmod(base_.c_str(), 0755);
    folder("sticky", 01777, 0, 0);
    folder("open", 0777, 0, 0);
    folder("G", 02775, 0, kTillGroup);
    folder("roots", 0755, 0, 0);
    folder("vhome", 0700, kMember.uid, kMember.uid);
    folder("ahome", 0755, kIntruder.uid, kIntruder.uid);
    for (const user_of_file& u : kUsers) {
      file(std::string("roots/") + u.leaf, 0644, 0, 0);
      file(std::string("vhome/") + u.leaf, 0600, kMember.uid, kMember.uid);
    }
  }

  fs::path at(const std::string& name) const { return base_ / name; }
  void folder(const std::string& name, mode_t mode, uid_t owner, gid_t group) {
    ASSERT_EQ(::mkdir(at(name).c_str(), 0700), 0) << name;
    ASSERT_EQ(::chown(at(name).c_str(), owner, group), 0) << name;
    ASSERT_EQ(::chmod(at(name).c_str(), mode), 0) << name;
  }
  void file(const std::string& name, mode_t mode, uid_t owner, gid_t group, const char* text = kVictim) {
    std::ofstream(at(name)) << text;
    ASSERT_EQ(::chown(at(name).c_str(), owner, group), 0) << name;
    ASSERT_EQ(::chmod(at(name).c_str(), mode), 0) << name;
  }
  void link(const std::string& name, const std::string& target, uid_t owner) {
    ASSERT_EQ(::symlink(at(target).c_str(), at(name).c_str()), 0) << name;
    ASSERT_EQ(::lchown(at(name).c_str(), owner, owner), 0) << name;
  }
  void fifo(const std::string& name, uid_t owner) {
    ASSERT_EQ(::mkfifo(at(name).c_str(), 0666), 0) << name;
    ASSERT_EQ(::chown(at(name).c_str(), owner, owner), 0) << name;
    ASSERT_EQ(::chmod(at(name).c_str(), 0666), 0) << name;
  }

  // 0 when `user` used the name as `who` (started in `cwd` when given), else
  // its errno (or 255 when it sets none).
  int use_as(const identity& who, const user_of_file& user, const std::string& name, const std::string& cwd) {
    const std::optional<int> status = xov_test::exit_status_within(10s, [&] {
      if (!cwd.empty() && ::chdir(at(cwd).c_str()) != 0) return 254;
      if (::setgroups(who.groups.size(), who.groups.data()) != 0 || ::setgid(who.uid) != 0 || ::setuid(who.uid) != 0) {
        return 253;
      }
      errno = 0;
      if (user.use(name)) return 0;
      return user.sets_errno && errno > 0 && errno < 250 ? errno : 255;
    });
    return status.value_or(252);
  }

  std::vector<std::string> tree() const { return xov_test::tree_with_links(base_); }
  // Root's and the member's files, one after the other.
  std::string victims() const {
    std::string all;
    for (const user_of_file& u : kUsers) {
      all += xov_test::read_text_file(at(std::string("roots/") + u.leaf));
      all += xov_test::read_text_file(at(std::string("vhome/") + u.leaf));
    }
    return all;
  }
  static std::string untouched_victims() {
    std::string all;
    for (std::size_t i = 0; i < 2 * std::size(kUsers); ++i) all += kVictim;
    return all;
  }

  fs::path base_;
};

struct rule_case {
  const char* what;
  std::function<void(EntryRule&, const std::string& leaf)> plant;
  std::string name;  // below the base folder, "@" standing for the leaf
  identity as;
  bool refused;
  std::string cwd = {};  // the folder the process starts in; the name is then relative
};

std::string with_leaf(std::string name, const std::string& leaf) {
  const std::size_t at = name.find('@');
  if (at != std::string::npos) name.replace(at, 1, leaf);
  return name;
}

TEST_F(EntryRule, EveryEntryOnTheWayIsLookedAtForEveryUseOfAFile) {
  const rule_case cases[] = {
      {"another user's link in the group folder to root's file",
       [](EntryRule& t, const std::string& leaf) { t.link("G/" + leaf, "roots/" + leaf, kIntruder.uid); }, "G/@",
       kRoot, true},
      {"his folder squatted in a sticky folder, his link in it",
       [](EntryRule& t, const std::string& leaf) {
         t.folder("sticky/pos", 0755, kIntruder.uid, kIntruder.uid);
         t.link("sticky/pos/" + leaf, "roots/" + leaf, kIntruder.uid);
       },
       "sticky/pos/@", kRoot, true},
      {"his folder squatted in a sticky folder, a file of his in it",
       [](EntryRule& t, const std::string& leaf) {
         t.folder("sticky/pos", 0777, kIntruder.uid, kIntruder.uid);
         t.file("sticky/pos/" + leaf, 0666, kIntruder.uid, kIntruder.uid, "[XOVDatabase]\nServername=attacker-host,1433\n");
       },
       "sticky/pos/@", kRoot, true},
      {"the same, named from inside the squatted folder",
       [](EntryRule& t, const std::string& leaf) {
         t.folder("sticky/pos", 0755, kIntruder.uid, kIntruder.uid);
         t.link("sticky/pos/" + leaf, "roots/" + leaf, kIntruder.uid);
       },
       "@", kRoot, true, "sticky/pos"},
      {"his folder put in place of root's in a world-writable folder",
       [](EntryRule& t, const std::string& leaf) {
         t.folder("open/pos", 0755, kIntruder.uid, kIntruder.uid);
         t.link("open/pos/" + leaf, "roots/" + leaf, kIntruder.uid);
       },
       "open/pos/@", kRoot, true},
      {"his file in a world-writable folder without the sticky bit",
       [](EntryRule& t, const std::string& leaf) {
         t.file("open/" + leaf, 0666, kIntruder.uid, kIntruder.uid);
       },
       "open/@", kRoot, true},
      {"his FIFO in a sticky folder",
       [](EntryRule& t, const std::string& leaf) { t.fifo("sticky/" + leaf, kIntruder.uid); }, "sticky/@", kRoot, true},
      {"his link that leads nowhere",
       [](EntryRule& t, const std::string& leaf) { t.link("G/" + leaf, "roots/new-" + leaf, kIntruder.uid); }, "G/@",
       kRoot, true},
      {"his folder link on the way to a folder still to be made",
       [](EntryRule& t, const std::string&) { t.link("sticky/alink", "roots", kIntruder.uid); }, "sticky/alink/new/@",
       kRoot, true},
      {"his link in the group folder to a member's private file, used by that member",
       [](EntryRule& t, const std::string& leaf) { t.link("G/" + leaf, "vhome/" + leaf, kIntruder.uid); }, "G/@",
       kMember, true},
      {"a file one member made in the group folder, used by another member",
       [](EntryRule& t, const std::string& leaf) {
         t.file("G/" + leaf, 0664, kOtherMember.uid, kTillGroup, kShared);
       },
       "G/@", kMember, false},
      {"a member's own link from his folder to that file",
       [](EntryRule& t, const std::string& leaf) {
         t.file("G/" + leaf, 0664, kOtherMember.uid, kTillGroup, kShared);
         t.link("vhome/to-" + leaf, "G/" + leaf, kMember.uid);
       },
       "vhome/to-@", kMember, false},
      {"root's files copied into a user's own world-writable folder, used by that user",
       [](EntryRule& t, const std::string& leaf) {
         t.folder("mopen", 0777, kMember.uid, kMember.uid);
         t.file("mopen/" + leaf, 0666, 0, 0, kShared);
         t.file("mopen/" + leaf + ".lck", 0666, 0, 0, "");
       },
       "mopen/@", kMember, false},
      {"another user's file in a user's own world-writable folder, used by that user",
       [](EntryRule& t, const std::string& leaf) {
         t.folder("mopen", 0777, kMember.uid, kMember.uid);
         t.file("mopen/" + leaf, 0666, kIntruder.uid, kIntruder.uid, kShared);
       },
       "mopen/@", kMember, true},
      {"a group folder one member made in another user's world-writable folder",
       [](EntryRule& t, const std::string& leaf) {
         t.folder("aopen", 0777, kIntruder.uid, kIntruder.uid);
         t.folder("aopen/G", 02775, kOtherMember.uid, kTillGroup);
         t.file("aopen/G/" + leaf, 0664, kOtherMember.uid, kTillGroup, kShared);
       },
       "aopen/G/@", kMember, true},
      {"another user's link to his own file",
       [](EntryRule& t, const std::string& leaf) {
         t.file("ahome/" + leaf, 0666, kIntruder.uid, kIntruder.uid, kShared);
         t.link("G/" + leaf, "ahome/" + leaf, kIntruder.uid);
       },
       "G/@", kRoot, false},
  };
  for (const rule_case& c : cases) {
    for (const user_of_file& user : kUsers) {
      SCOPED_TRACE(std::string(c.what) + ", " + user.what);
      lay_out();
      c.plant(*this, user.leaf);
      const std::vector<std::string> before = tree();
      const std::string name = c.cwd.empty() ? at(with_leaf(c.name, user.leaf)).string() : with_leaf(c.name, user.leaf);
      const int result = use_as(c.as, user, name, c.cwd);
      if (!c.refused) {
        EXPECT_EQ(result, 0) << std::strerror(result);
        continue;
      }
      if (user.sets_errno) {
        EXPECT_EQ(result, EACCES) << std::strerror(result);
      }
      EXPECT_NE(result, 0);
      EXPECT_EQ(victims(), untouched_victims());
      EXPECT_EQ(tree(), before) << "something was made or replaced";
    }
  }
}

// Another user's lock file beside a table in a sticky folder, held by him,
// would stop every count: it is not taken, and nothing else is made.
TEST_F(EntryRule, AnotherUsersLockFileInAStickyFolderIsNotTaken) {
  lay_out();
  file("sticky/opendrawer.dbf", 0644, 0, 0);
  file("sticky/opendrawer.dbf.lck", 0666, kIntruder.uid, kIntruder.uid);
  const std::vector<std::string> before = tree();
  EXPECT_EQ(use_as(kRoot, kUsers[2], at("sticky/opendrawer.dbf").string(), ""), EACCES);
  EXPECT_EQ(tree(), before);
}

}  // namespace
