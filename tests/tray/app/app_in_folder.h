#pragma once
// The application object started from a scratch folder of its own with an
// SQLite database, every message box recorded, and the program's globals
// released again after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/message_box_script.h"
#include "pos/n_func.h"
#include "tests/platform/pb/sqlite_fixture.h"
#include "tray/app/xovreg.h"

class app_in_folder : public ::testing::Test {
 protected:
  explicit app_in_folder(const std::string& tag) : folder_(tag) {}

  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.dir());
    app_.open_main_window = [this] { ++windows_opened_; };
    app_.create();
  }
  void TearDown() override {
    app_.close();
    app_.destroy();
    delete gfunc;
    gfunc = nullptr;
    delete gefunc;
    gefunc = nullptr;
    std::filesystem::current_path(previous_dir_);
  }

  xov_test::sqlite_folder folder_;
  std::filesystem::path previous_dir_;
  pb::scripted_message_boxes boxes_;
  xovreg app_;
  int windows_opened_ = 0;
};
