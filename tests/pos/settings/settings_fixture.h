#pragma once
// A working folder of its own (the counter file lies in the current folder),
// the program's globals, and an SQLite database with the suite's tables that
// the settings functions use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/pb/transaction.h"
#include "pos/n_func.h"
#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "tests/support/pty.h"

// Sets the speed of a pseudo-terminal's line, as a device left it.
inline void set_line_speed(const test_pty& pty, speed_t speed) {
  termios line = pty.settings();
  cfsetispeed(&line, speed);
  cfsetospeed(&line, speed);
  pty.set_settings(line);
}

class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "xov_settings_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    func_ = std::make_unique<n_func>();
    ext_ = std::make_unique<nvo_external_func>();
    gfunc = func_.get();
    gefunc = ext_.get();
    func_->initfile = path("XOVREG.DLL");
  }

  void TearDown() override {
    if (tx_) tx_->disconnect();
    sqlca = nullptr;
    gfunc = nullptr;
    gefunc = nullptr;
    tx_.reset();
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  void write_settings(const std::string& text) { std::ofstream(path("XOVREG.DLL"), std::ios::binary) << text; }

  // Connects sqlca to a new database holding the tables (empty) and, as
  // "master", the server catalogue of connections.
  void connect_database() {
    std::ofstream(path("suite.db")).close();
    std::ofstream(path("master.db")).close();
    tx_ = std::make_unique<pb::transaction>();
    tx_->DBMS = "SQLite";
    tx_->Database = path("suite.db");
    ASSERT_EQ(tx_->connect(), 0) << tx_->SQLErrText;
    raw("ATTACH DATABASE '" + path("master.db") + "' AS master");
    const char* tables[] = {
        "CREATE TABLE pos_sys_parameter (vch_parameter TEXT, vch_value TEXT, vch_explain TEXT)",
        "CREATE TABLE sn_sys_parameter (vch_parameter TEXT, vch_value TEXT)",
        "CREATE TABLE sys_system (sys_var_id TEXT, sys_var_name TEXT, sys_var_value TEXT)",
        "CREATE TABLE pos_bt_company (ch_branchno TEXT)",
        "CREATE TABLE master.sysprocesses (spid INTEGER, dbid INTEGER, loginame TEXT)",
        "CREATE TABLE master.sysdatabases (dbid INTEGER, name TEXT)",
    };
    for (const char* table : tables) raw(table);
    sqlca = tx_.get();
  }

  // A statement outside sqlca's transaction (set-up and checks only).
  void raw(const std::string& sql) {
    QSqlQuery query(QSqlDatabase::database(QString::fromStdString(tx_->connection_name())));
    ASSERT_TRUE(query.exec(QString::fromLocal8Bit(sql.c_str()))) << sql;
  }

  // Commits what a test put into the tables through sqlca.
  void run(const std::string& sql, const std::vector<pb::value>& params = {}) {
    ASSERT_EQ(tx_->execute(sql, params), 0) << sql << ": " << tx_->SQLErrText;
    ASSERT_EQ(tx_->commit(), 0);
  }

  std::vector<pb::row> rows(const std::string& sql) { return tx_->select_rows(sql); }

  n_func& f() { return *func_; }
  pb::transaction& tx() { return *tx_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
  std::unique_ptr<n_func> func_;
  std::unique_ptr<nvo_external_func> ext_;
  std::unique_ptr<pb::transaction> tx_;
};
