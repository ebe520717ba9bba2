#pragma once
// Test support: a fresh SQLite database file built from sql/schema.sqlite.sql
// in a temporary folder, and a transaction set up to use it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pb/transaction.h"
#include "tests/support/file_text.h"

namespace xov_test {

// The schema's statements run one by one on the connected transaction.
inline bool apply_schema(pb::transaction& tx) {
  const char* source = std::getenv("XOV_SOURCE_DIR");
  std::string schema = read_text_file(std::filesystem::path(source ? source : ".") / "sql" / "schema.sqlite.sql");
  if (schema.empty()) return false;
  size_t start = 0;
  for (size_t end = schema.find(';'); end != std::string::npos; end = schema.find(';', start)) {
    std::string statement = schema.substr(start, end - start);
    start = end + 1;
    if (tx.execute(statement) != 0) return false;
  }
  return tx.commit() == 0;
}

// A temporary folder holding "pos.db" with the suite's tables.
class sqlite_folder {
 public:
  explicit sqlite_folder(const std::string& tag) {
    dir_ = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::ofstream(database()).flush();
    pb::transaction tx;
    use(tx);
    ok_ = tx.connect() == 0 && apply_schema(tx) && tx.disconnect() == 0;
  }
  ~sqlite_folder() { std::filesystem::remove_all(dir_); }
  sqlite_folder(const sqlite_folder&) = delete;
  sqlite_folder& operator=(const sqlite_folder&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& dir() const { return dir_; }
  std::string database() const { return (dir_ / "pos.db").string(); }
  void use(pb::transaction& tx) const {
    tx.DBMS = "SQLite";
    tx.Database = database();
    tx.AutoCommit = false;
  }

 private:
  std::filesystem::path dir_;
  bool ok_ = false;
};

}  // namespace xov_test
