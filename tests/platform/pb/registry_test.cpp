/*
 * Tests that Run values under the machine and user Run keys become autostart desktop entries: a
 * machine value goes to the autostart folder of the first XDG_CONFIG_DIRS folder, a user value to
 * the one under XDG_CONFIG_HOME. The fixture points both variables into a fresh temporary folder,
 * so every entry a test makes, reads or removes lies there. RegistrySet, RegistryGet and
 * RegistryDelete return 1 on success and -1 on refusal or failure. The last two tests check
 * desktop_entry directly: how render quotes a program into the Exec line, and how program_of reads
 * it back.
 */
#include "platform/pb/desktop_entry.h"
#include "platform/pb/registry.h"
#include "tests/support/file_text.h"
#include "tests/support/forked_child.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Key names as RegistrySet receives them; any other key or root is refused, as
// RefusesWhatItCannotOrMustNotWrite shows.
const std::string machine_run = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string user_run = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

using xov_test::read_text_file;

class Registry : public ::testing::Test {
 protected:
  // root_/sys comes first in XDG_CONFIG_DIRS, so machine entries land below root_ rather than in
  // /etc/xdg; overwriting (third argument 1) replaces any value the environment already had.
  void SetUp() override {
    char pattern[] = "/tmp/xov_registry_XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("XDG_CONFIG_DIRS", (root_ / "sys").string().append(":/etc/xdg").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "home").c_str(), 1);
  }
  // Both variables are unset so that no later test sees this fixture's folders.
  void TearDown() override {
    unsetenv("XDG_CONFIG_DIRS");
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root_);
  }
  // Where a machine Run value named xovreg is expected: the autostart folder of the first
  // XDG_CONFIG_DIRS entry, plus the value name and ".desktop".
  fs::path machine_entry() const { return root_ / "sys/autostart/xovreg.desktop"; }
  fs::path root_;
};

// The program path holds a space, so the Exec value is quoted; the fifth argument becomes the Path
// line.
TEST_F(Registry, MachineRunValueBecomesSystemAutostartEntry) {
  const std::string program = "/opt/pos dir/xovreg";
  ASSERT_EQ(pb::RegistrySet(machine_run, "xovreg", pb::RegistryValueType::RegString, program, "/srv/pos"), 1);

  EXPECT_EQ(read_text_file(machine_entry()),
            "[Desktop Entry]\nType=Application\nName=xovreg\n"
            "Exec=\"/opt/pos dir/xovreg\"\nPath=/srv/pos\n");
  std::string back;
  EXPECT_EQ(pb::RegistryGet(machine_run, "xovreg", pb::RegistryValueType::RegString, back), 1);
  EXPECT_EQ(back, program);

  EXPECT_EQ(pb::RegistryDelete(machine_run, "xovreg"), 1);
  EXPECT_FALSE(fs::exists(machine_entry()));
  // Once the entry is gone, reading the value fails with -1.
  EXPECT_EQ(pb::RegistryGet(machine_run, "xovreg", pb::RegistryValueType::RegString, back), -1);
  EXPECT_EQ(pb::RegistryDelete(machine_run, "xovreg"), 1) << "an absent value counts as removed";
}

TEST_F(Registry, UserRunValueGoesToConfigHomeAndKeyCaseIsIgnored) {
  // The key is given in lower case and with a trailing backslash, and it still maps to the user
  // autostart folder.
  const std::string lower_key = "hkey_current_user\\software\\microsoft\\windows\\currentversion\\run\\";
  ASSERT_EQ(pb::RegistrySet(lower_key, "xovreg", pb::RegistryValueType::RegString, "/bin/x"), 1);
  const std::string text = read_text_file(root_ / "home/autostart/xovreg.desktop");
  EXPECT_NE(text.find("Exec=\"/bin/x\"\n"), std::string::npos);
  EXPECT_EQ(text.find("Path="), std::string::npos) << "no start folder given";
  EXPECT_FALSE(fs::exists(machine_entry()));
}

TEST_F(Registry, ChineseProgramPathIsStoredAsUtf8AndReadBackAsCp936) {
  const std::string program = "/opt/收银/xovreg";  // code page 936 literal
  ASSERT_EQ(pb::RegistrySet(machine_run, "xovreg", pb::RegistryValueType::RegString, program), 1);
  // The entry holds the path's UTF-8 bytes, and RegistryGet converts them back, so the round trip
  // gives the literal unchanged.
  EXPECT_NE(read_text_file(machine_entry()).find("/opt/\xE6\x94\xB6\xE9\x93\xB6/xovreg"), std::string::npos);
  std::string back;
  ASSERT_EQ(pb::RegistryGet(machine_run, "xovreg", pb::RegistryValueType::RegString, back), 1);
  EXPECT_EQ(back, program);
}

TEST_F(Registry, RefusesWhatItCannotOrMustNotWrite) {
  struct refused {
    const char* why;
    std::string key;
    std::string name;
    pb::RegistryValueType type;
  };
  // Each case must fail before anything is made: an unknown key or root, a name that is empty or
  // that could leave the autostart folder, and a value type other than a string.
  const refused cases[] = {
      {"other key", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane", "xovreg", pb::RegistryValueType::RegString},
      {"other root", "HKEY_USERS\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "xovreg",
       pb::RegistryValueType::RegString},
      {"empty name", machine_run, "", pb::RegistryValueType::RegString},
      {"parent name", machine_run, "..", pb::RegistryValueType::RegString},
      {"name with a slash", machine_run, "../../evil", pb::RegistryValueType::RegString},
      {"number value", machine_run, "xovreg", pb::RegistryValueType::RegULong},
  };
  for (const refused& c : cases) {
    EXPECT_EQ(pb::RegistrySet(c.key, c.name, c.type, "/bin/x"), -1) << c.why;
  }
  EXPECT_FALSE(fs::exists(root_ / "sys")) << "nothing may be written for a refused value";
  EXPECT_FALSE(fs::exists(root_ / "evil.desktop"));
}

TEST_F(Registry, UnwritableFolderFailsBothWays) {
  // A plain file where the folder should be: refused even for root.
  fs::create_directories(root_ / "sys");
  // A plain file named autostart stops the folder from being made, whatever the process's rights.
  std::ofstream(root_ / "sys/autostart") << "not a folder";
  EXPECT_EQ(pb::RegistrySet(machine_run, "xovreg", pb::RegistryValueType::RegString, "/bin/x"), -1);

  // An entry that cannot be removed (a non-empty folder of that name).
  fs::remove(root_ / "sys/autostart");
  // A non-empty folder at the entry's name cannot be removed, so the delete fails and the folder
  // stays.
  fs::create_directories(machine_entry() / "inside");
  EXPECT_EQ(pb::RegistryDelete(machine_run, "xovreg"), -1);
  EXPECT_TRUE(fs::exists(machine_entry()));
}

// An autostart entry that is a FIFO would hold the reader until someone
// writes to it: it reads as no value, at once (in a forked child, so that a
// read that waits for ever fails instead of hanging the test).
TEST_F(Registry, AnEntryThatIsAFifoReadsAsNoValueAtOnce) {
  fs::create_directories(machine_entry().parent_path());
  ASSERT_EQ(::mkfifo(machine_entry().c_str(), 0600), 0);
  // exit_status_within runs the read in a forked child with a two-second limit; exit status 0
  // means the read returned -1.
  const auto status = xov_test::exit_status_within(std::chrono::seconds(2), [] {
    std::string back;
    return pb::RegistryGet(machine_run, "xovreg", pb::RegistryValueType::RegString, back) == -1 ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << (status ? "read a value" : "still reading after 2 s");
}

// A user's links on the way to the autostart folder choose nothing for a
// process of another user: no folder is made where his link leads, and no
// entry is removed through it.
TEST_F(Registry, AnotherUsersLinkOnTheWayMakesAndRemovesNothing) {
  // The user (4301) owns home and home/.config, and each of the two links is given to him with
  // lchown. One link stands in for the whole config home; the other is the autostart folder inside
  // .config.
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  constexpr uid_t kUser = 4301;
  const fs::path home = root_ / "user";
  fs::create_directories(home / ".config");
  fs::create_directories(root_ / "system/made");
  fs::create_directories(root_ / "system/kept/autostart");
  std::ofstream(root_ / "system/kept/autostart/xovreg.desktop") << "[Desktop Entry]\n";
  ASSERT_EQ(::chown(home.c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chown((home / ".config").c_str(), kUser, kUser), 0);
  for (const auto& [name, target] : {std::pair{home / "cfg", root_ / "system/made"},
                                      std::pair{home / ".config/autostart", root_ / "system/kept/autostart"}}) {
    ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0);
    ASSERT_EQ(::lchown(name.c_str(), kUser, kUser), 0);
  }

  // With the user's link as XDG_CONFIG_HOME, making the autostart folder would have to pass
  // through it.
  setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
  EXPECT_EQ(pb::RegistrySet(user_run, "xovreg", pb::RegistryValueType::RegString, "/usr/bin/xovreg"), -1);
  EXPECT_FALSE(fs::exists(root_ / "system/made/autostart")) << "a folder was made where his link leads";

  // Here the autostart folder itself is the user's link, and it leads to a folder that already
  // holds an entry.
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  EXPECT_EQ(pb::RegistryDelete(user_run, "xovreg"), -1);
  EXPECT_TRUE(fs::exists(root_ / "system/kept/autostart/xovreg.desktop")) << "an entry was removed through his link";
}

// Removing a value removes its entry, also when the entry is a link (the
// link goes, what it leads to stays), and a value that is not there.
TEST_F(Registry, DeleteRemovesTheEntryItselfAndWhatIsNotThereIsRemoved) {
  const fs::path folder = root_ / "home/autostart";
  fs::create_directories(folder);
  std::ofstream(root_ / "target.desktop") << "[Desktop Entry]\n";
  fs::create_symlink(root_ / "target.desktop", folder / "xovreg.desktop");
  EXPECT_EQ(pb::RegistryDelete(user_run, "xovreg"), 1);
  // symlink_status looks at the link itself, not at what it leads to, so this proves the link is
  // gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "xovreg.desktop")));
  EXPECT_TRUE(fs::exists(root_ / "target.desktop"));
  EXPECT_EQ(pb::RegistryDelete(user_run, "xovreg"), 1);
  fs::remove_all(root_ / "home");
  // Even with the whole config home gone, the delete reports success.
  EXPECT_EQ(pb::RegistryDelete(user_run, "xovreg"), 1);
}

TEST(DesktopEntry, ExecArgumentsAreQuotedAndEscaped) {
  struct quoting {
    const char* program;
    const char* exec_line;  // as it stands in the file
  };
  // Two layers of escaping show up in the file. Inside the quotes a backslash goes before ", $, `
  // and \, and then every backslash is doubled again for the string value, while % becomes %%. For
  // example, /a"b becomes /a\"b and then /a\\"b.
  const quoting cases[] = {
      {"/usr/bin/xovreg", "\"/usr/bin/xovreg\""},
      {"/a b/x", "\"/a b/x\""},
      {"/a\"b", "\"/a\\\\\"b\""},
      {"/$HOME/`x`", "\"/\\\\$HOME/\\\\`x\\\\`\""},
      {"/100%/x", "\"/100%%/x\""},
      {"/back\\slash", "\"/back\\\\\\\\slash\""},
  };
  for (const quoting& c : cases) {
    // The other two fields are a name and an empty third field; program_of must undo every escape
    // and give back the exact program.
    const std::string text = pb::desktop_entry::render({"n", c.program, ""});
    EXPECT_NE(text.find(std::string("Exec=") + c.exec_line + "\n"), std::string::npos) << c.program << "\n" << text;
    EXPECT_EQ(pb::desktop_entry::program_of(text), std::optional<std::string>(c.program)) << c.program;
  }
}

TEST(DesktopEntry, ReadsForeignEntries) {
  // For an unquoted Exec, program_of takes only the first word, so arguments and field codes are
  // dropped; CRLF line ends are accepted. Only the [Desktop Entry] group counts, and an entry with
  // no Exec gives nullopt.
  EXPECT_EQ(pb::desktop_entry::program_of("[Desktop Entry]\r\nName=x\r\nExec=/usr/bin/tool --flag %u\r\n"),
            std::optional<std::string>("/usr/bin/tool"));
  EXPECT_EQ(pb::desktop_entry::program_of("[Desktop Action new]\nExec=/other\n"), std::nullopt);
  EXPECT_EQ(pb::desktop_entry::program_of("[Desktop Entry]\nName=x\n"), std::nullopt);
}

}  // namespace
