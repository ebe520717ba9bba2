#include <unistd.h>

#include <optional>

#include "decl/globals.h"
#include "platform/pb/codec.h"
#include "platform/pb/file_problem.h"
#include "platform/pb/messagebox.h"
#include "platform/pb/profile.h"
#include "platform/pb/read_file.h"
#include "platform/pb/transaction.h"
#include "platform/win32/layer_log.h"
#include "pos/n_func.h"
#include "tray/app/xovreg.h"

namespace {

constexpr const char* kSqlServer = "MSS Microsoft SQL Server";
constexpr const char* kSqlite = "SQLite";

// A SQLite database file named relative to the program's folder. The name is
// code page 936 text, like the one from the settings file. Nothing when the
// folder's name has no code page 936 form that names this very folder: a
// form with "?" for a character it lacks could be the name of another till's
// folder beside this one.
std::optional<std::string> sqlite_file(const std::string& database) {
  if (database.empty() || database.front() == '/' || database == ":memory:") return database;
  const std::optional<std::string> folder = pb::file_name_as_cp936_path(gfunc->gs_apppath);
  if (!folder) return std::nullopt;
  return *folder + "/" + database;
}

// The log names the folder as the file system does; the box, in code page
// 936, shows each character the program's texts lack as "?".
int16_t refuse_unnamed_folder(const std::string& database) {
  const std::string because = pb::why_no_cp936_path(gfunc->gs_apppath);
  win32::log_line("SQLite database " + pb::cp936_to_utf8(database) + " is not opened: the name of folder " +
                  gfunc->gs_apppath + because);
  pb::MessageBox("连接主数据库失败",
                 "连接数据库失败:SQLite database " + database + " is not opened: the name of folder " +
                     pb::file_name_to_cp936(gfunc->gs_apppath) + because,
                 pb::StopSign, pb::OK);
  return -1;
}

// A settings file that is not read looks to the login like one without a
// server: the site learns here which file was looked for and why it was not
// read (missing, another user's, unreadable, no regular file). Its names and
// words are as the system gives them, as the log shows them; the box gets
// them in code page 936.
std::optional<std::string> settings_file_problem(const std::string& ini) {
  const int fd = pb::open_regular_for_reading(ini);
  if (fd >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  const pb::file_problem problem = pb::describe_file_problem(ini, errno);
  return "settings file " + problem.name + " is not read: " + problem.reason;
}

}  // namespace

int16_t xovreg::uf_conn() {
  const std::string& ini = gfunc->initfile;
  const std::optional<std::string> unread = settings_file_problem(ini);
  if (unread) win32::log_line(*unread);
  gs_vername = pb::ProfileString(ini, "XOVSOFT", "vername", "");
  gs_versions = pb::ProfileString(ini, "XOVSOFT", "versions", "");
  std::string database = pb::ProfileString(ini, "XOVDatabase", "Database", "");
  std::string logid = pb::ProfileString(ini, "XOVDatabase", "Logid", "");
  std::string logpass = pb::ProfileString(ini, "XOVDatabase", "Logpass", "");
  std::string servername = pb::ProfileString(ini, "XOVDatabase", "Servername", "");
  bool sqlite = pb::is_sqlite_dbms(pb::ProfileString(ini, "XOVDatabase", "DBMS", ""));
  const std::optional<std::string> opened = sqlite ? sqlite_file(database) : database;
  if (!opened) return refuse_unnamed_folder(database);

  sqlca->DBMS = sqlite ? kSqlite : kSqlServer;
  sqlca->Database = *opened;
  sqlca->LogID = logid;
  sqlca->LogPass = logpass;
  sqlca->ServerName = servername;
  sqlca->AutoCommit = false;
  sqlca->Lock = "RU";
  sqlca->DBParm = "PacketSize=2048,AppName=" + database;

  sqlca->disconnect();
  sqlca->connect();
  if (sqlca->SQLCode != 0) {
    const std::string why = "连接数据库失败:" + sqlca->SQLErrText;
    pb::MessageBox("连接主数据库失败", unread ? why + "\n" + pb::file_name_to_cp936(*unread) : why, pb::StopSign,
                   pb::OK);
    return -1;
  }
  return 1;
}
