// Start-up of the application object: single-instance check, connection,
// the failure boxes and the opening of the main window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/message_box_script.h"
#include "platform/pb/transaction.h"
#include "pos/n_func.h"
#include "tests/platform/pb/closed_port.h"
#include "tests/platform/pb/sqlite_fixture.h"
#include "tests/support/running_copies.h"
#include "tests/support/thread_count.h"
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
