// ODBC data sources written to the user's odbc.ini under a temporary HOME.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/file_text.h"
#include "tests/utils/qdutils_library.h"

namespace {

namespace fs = std::filesystem;

// The fixture binds both writers and points HOME and ODBCINI at an empty per-process directory, so
// each test starts with no odbc.ini. TearDown restores HOME, drops ODBCINI and deletes the
// directory.
class OdbcDataSource : public ::testing::Test {
 protected:
  void SetUp() override {
    engine8_ = QDUTILS_BIND(YYYYYY5);
    engine7_ = QDUTILS_BIND(VORIDE15);
    ASSERT_TRUE(engine8_ && engine7_);
    // The process id in the name keeps test processes that run at the same time apart.
    home_ = fs::temp_directory_path() / ("qdutils_home_" + std::to_string(::getpid()));
    fs::create_directories(home_);
    const char* old = std::getenv("HOME");
    old_home_ = old ? old : "";
    setenv("HOME", home_.c_str(), 1);
    // The driver manager takes the user's home from the password database;
    // ODBCINI points its user file into the temporary home instead.
    setenv("ODBCINI", (home_ / ".odbc.ini").c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", old_home_.c_str(), 1);
    unsetenv("ODBCINI");
    fs::remove_all(home_);
  }

  std::string odbc_ini() const { return xov_test::read_text_file(home_ / ".odbc.ini"); }

  decltype(&YYYYYY5) engine8_ = nullptr;
  decltype(&VORIDE15) engine7_ = nullptr;
  fs::path home_;
  std::string old_home_;
};

// The lines of one section, without blanks around "=".
std::string section(const std::string& ini, const std::string& name) {
  std::string out;
  bool inside = false;
  std::size_t pos = 0;
  while (pos < ini.size()) {
    std::size_t end = ini.find('\n', pos);
    if (end == std::string::npos) end = ini.size();
    std::string line = ini.substr(pos, end - pos);
    // Moves past the newline. A last line without one ends at the text's end instead.
    pos = end + 1;
    if (!line.empty() && line[0] == '[') {
      // Every header line resets the state, so only the lines under the exact "[name]" header are
      // kept.
      inside = line == "[" + name + "]";
      continue;
    }
    if (!inside || line.empty()) continue;
    std::string compact;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Drops only a single blank directly before or after '=': "AutoStop = Yes" becomes
      // "AutoStop=Yes", while a second blank on one side would stay.
      bool blank_by_equals = line[i] == ' ' && ((i + 1 < line.size() && line[i + 1] == '=') ||
                                                (i > 0 && line[i - 1] == '='));
      if (!blank_by_equals) compact += line[i];
    }
    out += compact + "\n";
  }
  return out;
}

TEST_F(OdbcDataSource, EachEngineWritesItsValuesInOrder) {
  struct Case {
    decltype(&YYYYYY5) write;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {engine8_, "qdpos",
       "AutoStop=Yes\n"
       "DatabaseFile=/opt/pos/qdpos.db\n"
       "start=/opt/pos/dbeng8.exe -Q\n"
       "driver=/opt/pos/dbodbc8.dll\n"
       "databasename=qdpos\n"
       "EngineName=qdpos\n"},
      {engine7_, "qdpos7",  // no engine name for engine 7
       "AutoStop=Yes\n"
       "DatabaseFile=/opt/pos/qdpos.db\n"
       "start=/opt/pos/dbeng7.exe -Q\n"
       "driver=/opt/pos/dbodbc7.dll\n"
       "databasename=qdpos\n"},
  };
  for (const Case& c : cases) {
    // The writers return 1 on success. The expected text fixes both the values and their order.
    EXPECT_EQ(c.write(c.name, "/opt/pos"), 1) << c.name;
    EXPECT_EQ(section(odbc_ini(), c.name), c.expected) << c.name;
  }
}

TEST_F(OdbcDataSource, EngineSevenOverAnEarlierSourceKeepsItsOtherValues) {
  // An engine 8 source is written first so that its EngineName line is there to survive the engine
  // 7 write.
  ASSERT_EQ(engine8_("pos", "/a"), 1);
  EXPECT_EQ(engine7_("pos", "/b/"), 1);  // a trailing separator is kept as given
  // The directory is joined with "/" even when it already ends in one, giving "/b//".
  EXPECT_EQ(section(odbc_ini(), "pos"),
            "AutoStop=Yes\n"
            "DatabaseFile=/b//qdpos.db\n"
            "start=/b//dbeng7.exe -Q\n"
            "driver=/b//dbodbc7.dll\n"
            "databasename=qdpos\n"
            "EngineName=qdpos\n");
}

TEST_F(OdbcDataSource, NamesThatWouldChangeTheFileAreRefused) {
  // Covered are the empty name, brackets, '=', a backslash, line breaks, leading or trailing
  // blanks, a tab, and a null name.
  const char* refused[] = {"",     "a]b", "[x",     "a=b", "a\\b", "a\nb",
                           "a\r",  " a",  "a ",     "tab\t", nullptr};
  for (const char* name : refused) {
    EXPECT_EQ(engine8_(name, "/opt/pos"), 0) << (name ? name : "(null)");
    EXPECT_EQ(engine7_(name, "/opt/pos"), 0);
  }
  // A line break in the directory is refused as well.
  EXPECT_EQ(engine8_("ok", "/opt\n[evil]"), 0);
  // No refused call may leave anything in the file.
  EXPECT_EQ(odbc_ini(), "");
}

TEST_F(OdbcDataSource, FailureToWriteReturnsZero) {
  // A directory at the file's path makes the write fail without any change to permissions.
  fs::create_directories(home_ / ".odbc.ini");  // a directory where the file should be
  EXPECT_EQ(engine8_("qdpos", "/opt/pos"), 0);
  EXPECT_EQ(engine7_("qdpos", "/opt/pos"), 0);
}

}  // namespace
