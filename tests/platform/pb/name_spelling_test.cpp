// A name means to every reader and writer of a file what it means to the
// kernel: a slash after a file's name, or after a free name, names a folder
// that is not there; a name longer than the kernel takes is not used.
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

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

constexpr const char kOld[] = "[start]\nxovreg=0\n";

struct user_of_file {
  const char* what;
  std::function<bool(const std::string&)> use;
};

const user_of_file kUsers[] = {
    {"settings write", xov_test::write_settings},
    {"settings read", xov_test::read_settings},
    {"table lock", xov_test::lock_table},
    {"line file", xov_test::write_line_file},
};

class NameSpelling : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = xov_test::make_temp_folder("xov_spelling_"); }
  void TearDown() override { fs::remove_all(dir_); }

  void lay_out() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "file") << kOld;
    fs::create_symlink("file/", dir_ / "to-file-slash");
    fs::create_symlink("new/", dir_ / "to-new-slash");
  }

  fs::path dir_;
};

// A name that is `length` bytes long and leads to the file "file".
std::string name_of_length(const fs::path& dir, std::size_t length) {
  std::string name = dir.string() + "/";
  while (name.size() + 2 + std::strlen("file") <= length) name += "./";
  name += std::string(length - name.size() - std::strlen("file"), '/');
  return name + "file";
}

TEST_F(NameSpelling, EveryUseOfAFileReadsTheNameAsTheKernelDoes) {
  const struct {
    const char* what;
    std::function<std::string(const fs::path&)> name;
    int error;  // 0: the file is used
  } cases[] = {
      {"a slash after a file", [](const fs::path& d) { return d.string() + "/file/"; }, ENOTDIR},
      {"a slash and a dot after a file", [](const fs::path& d) { return d.string() + "/file/."; }, ENOTDIR},
      {"a slash after a free name", [](const fs::path& d) { return d.string() + "/new/"; }, EISDIR},
      {"a slash and a dot after a free name", [](const fs::path& d) { return d.string() + "/new/."; }, ENOENT},
      {"a link whose text ends in a slash after a file", [](const fs::path& d) { return d.string() + "/to-file-slash"; },
       ENOTDIR},
      {"a link whose text ends in a slash after a free name",
       [](const fs::path& d) { return d.string() + "/to-new-slash"; }, EISDIR},
      {"a name of PATH_MAX bytes", [](const fs::path& d) { return name_of_length(d, PATH_MAX); }, ENAMETOOLONG},
      {"a name one byte shorter", [](const fs::path& d) { return name_of_length(d, PATH_MAX - 1); }, 0},
  };
  for (const auto& c : cases) {
    for (const user_of_file& user : kUsers) {
      SCOPED_TRACE(std::string(c.what) + ", " + user.what);
      lay_out();
      const std::string name = c.name(dir_);
      const std::vector<std::string> before = xov_test::tree_with_links(dir_);
      errno = 0;
      const bool used = user.use(name);
      EXPECT_EQ(used ? 0 : errno, c.error) << std::strerror(errno);
      if (c.error == 0) continue;
      EXPECT_EQ(xov_test::read_text_file(dir_ / "file"), kOld);
      EXPECT_EQ(xov_test::tree_with_links(dir_), before);
    }
  }
}

}  // namespace
