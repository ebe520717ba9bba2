// Start-up of the application object: single-instance check, connection,
// the failure boxes and the opening of the main window.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/codec.h"
#include "platform/pb/file_problem.h"
#include "platform/pb/message_box_script.h"
#include "platform/pb/transaction.h"
#include "pos/n_func.h"
#include "tests/platform/pb/closed_port.h"
#include "tests/platform/pb/sqlite_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/forked_child.h"
#include "tests/support/environment_variable.h"
#include "tests/support/running_copies.h"
#include "tests/support/thread_count.h"
#include "tests/support/utf8_text.h"
#include "tests/tray/app/app_in_folder.h"
#include "tests/utils/loopback_listener.h"
#include "tray/app/xovreg.h"

namespace {

namespace fs = std::filesystem;

class Startup : public app_in_folder {
 protected:
  Startup() : app_in_folder("startup_test") {}
  void SetUp() override {
    gs_vername.clear();
    app_in_folder::SetUp();
  }

  void write_settings(const std::string& database_section) {
    std::ofstream(folder_.dir() / "XOVREG.DLL") << "[XOVSOFT]\nvername=demo\nversions=1.0\n\n[XOVDatabase]\n"
                                                << database_section;
  }
  // A till folder named as these tills name theirs, made inside the test's
  // folder (whose own name is ASCII) with the file system's UTF-8 name and
  // made the current folder, as the program is started there.
  fs::path enter_till_folder() {
    const fs::path till = folder_.dir() / xov_test::utf8(u8"收银台");
    fs::create_directory(till);
    fs::current_path(till);
    return till;
  }
  // The till folder's name as the program's texts spell it.
  std::string till_folder_in_cp936() const { return folder_.dir().string() + "/收银台"; }

  const pb::message_box_request& only_box() const {
    EXPECT_EQ(boxes_.shown().size(), 1u);
    return boxes_.shown().front();
  }

};

TEST_F(Startup, ConnectsToTheSqliteDatabaseAndOpensMainWindow) {
  write_settings("DBMS=SQLite\nDatabase=pos.db\nLogid=\nLogpass=\nServername=\n");
  ASSERT_TRUE(app_.open("")) << sqlca->SQLErrText;
  EXPECT_EQ(windows_opened_, 1);
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(app_.appname, "xovreg");
  EXPECT_EQ(gfunc->gs_appname, "Corvane通信服务程序-[Corvane软件]");
  EXPECT_EQ(gfunc->gs_apppath, folder_.dir().string());
  EXPECT_EQ(gfunc->initfile, folder_.dir().string() + "/XOVREG.DLL");
  EXPECT_EQ(gs_vername, "demo");
  EXPECT_EQ(gs_versions, "1.0");
  EXPECT_TRUE(sqlca->connected());
  EXPECT_EQ(sqlca->Database, folder_.database());
  EXPECT_EQ(sqlca->DBParm, "PacketSize=2048,AppName=pos.db");
  EXPECT_EQ(sqlca->Lock, "RU");
  EXPECT_FALSE(sqlca->AutoCommit);

  app_.close();
  EXPECT_FALSE(sqlca->connected());
}

// The file system names the folder in UTF-8; the program's database file is
// named in code page 936, like a name from the settings file.
TEST_F(Startup, ConnectsToTheSqliteDatabaseInAFolderWithAChineseName) {
  const fs::path till = enter_till_folder();
  fs::copy_file(folder_.database(), till / "pos.db");
  std::ofstream(till / "XOVREG.DLL") << "[XOVDatabase]\nDBMS=SQLite\nDatabase=pos.db\n";
  ASSERT_TRUE(app_.open("")) << sqlca->SQLErrText;
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(gfunc->gs_apppath, till.string());
  EXPECT_EQ(sqlca->Database, till_folder_in_cp936() + "/pos.db");
}

TEST_F(Startup, MissingSqliteDatabaseInAFolderWithAChineseNameIsNamedInTheBox) {
  const fs::path till = enter_till_folder();
  std::ofstream(till / "XOVREG.DLL") << "[XOVDatabase]\nDBMS=SQLite\nDatabase=pos.db\n";
  EXPECT_FALSE(app_.open(""));
  EXPECT_EQ(only_box().text, "连接数据库失败:Database file not found: " + till_folder_in_cp936() + "/pos.db");
}

// Two tills side by side, "till" and "till" with a zero-width space, which
// code page 936 cannot carry. Started in the second, the program never opens
// the first one's database: start-up ends, and the log and the box name the
// folder (the box with "?" in place of the invisible character).
TEST_F(Startup, AFolderNameTheProgramsTextsCannotCarryNeverOpensTheNeighboursDatabase) {
  const fs::path log = folder_.dir() / "xovreg.log";
  const xov_test::environment_variable log_file("XOV_LOG_FILE", log.c_str());
  const fs::path neighbour = folder_.dir() / "till";
  const fs::path till = folder_.dir() / xov_test::utf8(u8"till\u200B");
  for (const fs::path& folder : {neighbour, till}) {
    fs::create_directory(folder);
    fs::copy_file(folder_.database(), folder / "pos.db");
    std::ofstream(folder / "XOVREG.DLL") << "[XOVDatabase]\nDBMS=SQLite\nDatabase=pos.db\n";
  }
  fs::current_path(till);
  EXPECT_FALSE(app_.open(""));
  EXPECT_FALSE(sqlca->connected());
  EXPECT_EQ(windows_opened_, 0);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  const std::string because = pb::why_no_cp936_path(till.string());
  EXPECT_EQ(only_box().text, "连接数据库失败:SQLite database pos.db is not opened: the name of folder " +
                                 neighbour.string() + "?" + because);
  EXPECT_EQ(only_box().title, "连接主数据库失败");
  EXPECT_NE(xov_test::read_text_file(log).find("SQLite database pos.db is not opened: the name of folder " +
                                                till.string() + because),
            std::string::npos)
      << xov_test::read_text_file(log);
}

// A folder removed while the program was started in it has no name: the
// settings file and the database are not looked for in "/" instead.
TEST_F(Startup, AFolderThatCannotBeReadEndsStartUp) {
  const fs::path gone = folder_.dir() / "gone";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
  EXPECT_FALSE(app_.open(""));
  EXPECT_EQ(app_.startup_exit_status(), 1);
  EXPECT_FALSE(sqlca->connected());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(only_box().text,
            "连接数据库失败:the folder the program was started in cannot be read: No such file or directory");
}

TEST_F(Startup, SqlServerSettingsFillTheTransaction) {
  xov_test::closed_port port;
  write_settings("database=posdb\nLOGID=sa\nLogpass=pw\nServername=" + port.server_name() + "\n");
  sqlca->LoginTimeout = 2;
  app_.open("");
  EXPECT_EQ(sqlca->DBMS, "MSS Microsoft SQL Server");
  EXPECT_EQ(sqlca->Database, "posdb");
  EXPECT_EQ(sqlca->LogID, "sa");
  EXPECT_EQ(sqlca->LogPass, "pw");
  EXPECT_EQ(sqlca->ServerName, port.server_name());
  EXPECT_FALSE(sqlca->AutoCommit);
  EXPECT_EQ(sqlca->Lock, "RU");
  EXPECT_EQ(sqlca->DBParm, "PacketSize=2048,AppName=posdb");
  EXPECT_EQ(sqlca->UserID, "");
  EXPECT_EQ(sqlca->DBPass, "");
}

TEST_F(Startup, UnreachableServerShowsDriverTextWithoutPasswordAndEnds) {
  xov_test::closed_port port;
  write_settings("Database=posdb\nLogid=sa\nLogpass=Hidden#Word9\nServername=" + port.server_name() + "\n");
  sqlca->LoginTimeout = 2;
  EXPECT_FALSE(app_.open(""));
  EXPECT_EQ(windows_opened_, 0);
  EXPECT_EQ(sqlca->SQLCode, -1);
  EXPECT_FALSE(sqlca->SQLErrText.empty());
  const auto& box = only_box();
  EXPECT_EQ(box.title, "连接主数据库失败");
  EXPECT_EQ(box.text, "连接数据库失败:" + sqlca->SQLErrText);
  EXPECT_EQ(box.text.find("Hidden#Word9"), std::string::npos) << box.text;
  EXPECT_EQ(box.icon, pb::StopSign);
  EXPECT_EQ(box.buttons, pb::OK);
  EXPECT_EQ(app_.uf_conn(), -1);
}

TEST_F(Startup, SilentServerEndsWithTheLoginFailureWithinTheTimeout) {
  long threads = xov_test::thread_count();
  qdutils_test::SilentListener server;
  write_settings("Database=posdb\nLogid=sa\nLogpass=pw\nServername=127.0.0.1," + std::to_string(server.port()) +
                 "\n");
  sqlca->LoginTimeout = 1;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(app_.open(""));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  EXPECT_EQ(windows_opened_, 0);
  // The given-up login reaches the server, on a busy machine perhaps only
  // after start-up gave up.
  EXPECT_TRUE(server.accepted_at_least(1, std::chrono::seconds(60)));
  EXPECT_EQ(server.accepted(), 1);
  const auto& box = only_box();
  EXPECT_EQ(box.title, "连接主数据库失败");
  EXPECT_EQ(box.text, "连接数据库失败:" + sqlca->SQLErrText);
  EXPECT_NE(sqlca->SQLErrText.find("Login timeout expired"), std::string::npos) << sqlca->SQLErrText;
  EXPECT_EQ(box.icon, pb::StopSign);
  // The given-up login ends once the server lets go of it.
  server.stop();
  EXPECT_TRUE(xov_test::threads_back_to(threads, std::chrono::seconds(10)));
}

TEST_F(Startup, MissingSettingsFileFailsTheConnection) {
  sqlca->LoginTimeout = 2;
  EXPECT_FALSE(app_.open(""));
  EXPECT_EQ(windows_opened_, 0);
  EXPECT_EQ(only_box().title, "连接主数据库失败");
  EXPECT_EQ(sqlca->Database, "");
  EXPECT_EQ(sqlca->DBParm, "PacketSize=2048,AppName=");
}

// The box is code page 936 text: the folder's name, which the file system
// gives in UTF-8, is put into it in code page 936. The log keeps the name as
// the file system gives it.
TEST_F(Startup, MissingSettingsFileInAFolderWithAChineseNameIsNamedInTheBox) {
  const fs::path log = folder_.dir() / "xovreg.log";
  const xov_test::environment_variable log_file("XOV_LOG_FILE", log.c_str());
  const fs::path till = enter_till_folder();
  sqlca->LoginTimeout = 2;
  EXPECT_FALSE(app_.open(""));
  const std::string not_read = " is not read: not found";
  EXPECT_EQ(only_box().text, "连接数据库失败:" + sqlca->SQLErrText + "\nsettings file " + till_folder_in_cp936() +
                                 "/XOVREG.DLL" + not_read);
  EXPECT_NE(xov_test::read_text_file(log).find("settings file " + (till / "XOVREG.DLL").string() + not_read),
            std::string::npos)
      << xov_test::read_text_file(log);
}

// A settings file that is not read makes the login fail as if it held no
// server: the log and the failure box, beside the system's own message,
// name the file, whose it is and why. A file root copied into the user's
// own world-writable folder is read. Each case runs as a till user in a
// forked child, so it needs root.
TEST_F(Startup, SettingsFileNotReadIsNamedWithWhoseItIsAndWhy) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may act as another user";
  constexpr uid_t kUser = 4301;
  constexpr uid_t kOther = 4303;
  const fs::path dir = folder_.dir();
  const fs::path ini = dir / "XOVREG.DLL";
  const std::string sqlite = "[XOVDatabase]\nDBMS=SQLite\nDatabase=pos.db\n";
  const auto file_of = [&](uid_t owner, mode_t mode) {
    return [&, owner, mode] {
      std::ofstream(ini) << sqlite;
      ASSERT_EQ(::chown(ini.c_str(), owner, owner), 0);
      ASSERT_EQ(::chmod(ini.c_str(), mode), 0);
    };
  };
  const std::string not_read = "settings file " + ini.string() + " is not read: ";
  struct Case {
    const char* what;
    mode_t folder_mode;
    std::function<void()> plant;
    std::string line;  // empty: the file is read and start-up goes on
  };
  const Case cases[] = {
      {"missing", 0755, [] {}, not_read + "not found"},
      {"a folder", 0755, [&] { fs::create_directory(ini); }, not_read + "it is a folder, not a regular file"},
      {"a FIFO", 0755, [&] { ::mkfifo(ini.c_str(), 0666); }, not_read + "it is a FIFO, not a regular file"},
      {"another user's file in the user's world-writable folder", 0777, file_of(kOther, 0666),
       not_read + "refused: it belongs to user " + pb::user_name(kOther) + ", and its folder " + dir.string() +
           " may be written by every user"},
      {"another user's private file", 0755, file_of(kOther, 0600),
       not_read + "Permission denied (it belongs to user " + pb::user_name(kOther) + ", mode 0600, and this is user " +
           pb::user_name(kUser) + ")"},
      {"root's file in the user's world-writable folder", 0777, file_of(0, 0666), ""},
  };
  const fs::path log = dir / "xovreg.log";
  ASSERT_EQ(::setenv("XOV_LOG_FILE", log.c_str(), 1), 0);
  ASSERT_EQ(::chown(dir.c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chown(folder_.database().c_str(), kUser, kUser), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ini);
    fs::remove(log);
    ASSERT_EQ(::chmod(dir.c_str(), c.folder_mode), 0);
    c.plant();
    const std::optional<int> status = xov_test::exit_status_within(std::chrono::seconds(60), [&] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0) return 10;
      const bool opened = app_.open("");
      const std::string logged = xov_test::read_text_file(log.string());
      if (c.line.empty()) return opened && logged.find("settings file") == std::string::npos ? 0 : 11;
      if (opened || boxes_.shown().size() != 1) return 12;
      const std::string expected = "连接数据库失败:" + sqlca->SQLErrText + "\n" + c.line;
      if (boxes_.shown().front().text != expected) {
        std::fprintf(stderr, "box: %s\n", boxes_.shown().front().text.c_str());
        return 13;
      }
      return logged.find(c.line) == std::string::npos ? 14 : 0;
    });
    EXPECT_EQ(status, 0) << xov_test::read_text_file(log.string());
  }
  ::unsetenv("XOV_LOG_FILE");
  ::chmod(dir.c_str(), 0755);
}

TEST_F(Startup, AnotherCopyRunningEndsBeforeConnecting) {
  write_settings("DBMS=SQLite\nDatabase=pos.db\n");
  xov_test::running_copies copies(folder_.dir(), "xovreg", 2);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_FALSE(app_.open(""));
  EXPECT_EQ(windows_opened_, 0);
  const auto& box = only_box();
  EXPECT_EQ(box.title, "提示");
  EXPECT_EQ(box.text, "已有一个 Corvane通信服务程序-[Corvane软件] 在运行!");
  EXPECT_EQ(box.icon, pb::Information);
  EXPECT_EQ(box.buttons, pb::OK);
  EXPECT_FALSE(sqlca->connected());
  EXPECT_EQ(gs_vername, "");  // the settings were never read
}

TEST(ProcessCheck, CountsOtherProcessesOfTheLoweredName) {
  gefunc = new nvo_external_func;
  n_func func;
  fs::path dir = fs::temp_directory_path() / ("process_check_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string upper = "XOVCHECK" + std::to_string(::getpid());
  const std::string lower = "xovcheck" + std::to_string(::getpid());
  struct Case {
    int copies;
    int ended;  // of the copies, ended but not yet reaped: they do not run
    std::string asked;
    int16_t expected;
  };
  const Case cases[] = {
      {0, 0, lower, 0},
      {1, 0, lower, 0},
      {2, 0, lower, 1},   // the file name on disk is upper case: lowered before comparing
      {3, 0, lower, 1},
      {2, 0, upper, 0},   // the name asked for must be lower case
      {2, 1, lower, 0},
      {2, 2, lower, 0},
      {3, 1, lower, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.copies) + " copies, " + std::to_string(c.ended) + " ended, asked " + c.asked);
    xov_test::running_copies copies(dir, upper, c.copies);
    ASSERT_EQ(copies.size(), static_cast<size_t>(c.copies));
    ASSERT_TRUE(copies.end_unreaped(static_cast<size_t>(c.ended)));
    EXPECT_EQ(func.of_process(c.asked), c.expected);
  }
  fs::remove_all(dir);
  delete gefunc;
  gefunc = nullptr;
}

}  // namespace
