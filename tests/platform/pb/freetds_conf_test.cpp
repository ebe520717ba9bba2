// freetds.conf read as the FreeTDS driver reads it: its lines, its files.
#include "platform/pb/freetds_conf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "platform/pb/tds_version.h"
#include "tests/support/environment_variable.h"
#include "tests/support/own_freetds_files.h"

namespace {

struct conf_case {
  const char* what;
  std::string conf;
  std::optional<std::string> version;  // what [global] leaves standing
};

TEST(FreetdsConf, GlobalTdsVersionIsReadAsTheDriverReadsIt) {
  const std::string long_comment = ";" + std::string(254, '-');  // the driver's read ends after 255 bytes
  const conf_case cases[] = {
      {"plain", "[global]\n\ttds version = 7.2\n", "7.2"},
      {"\";\" ends the value", "[global]\n\ttds version = 7.2 ; the old till server\n", "7.2"},
      {"\"#\" ends the value", "[global]\n\ttds version = 7.1 # the kitchen\n", "7.1"},
      {"blanks inside the name", "[global]\n\ttds  version = 7.3\n", "7.3"},
      {"name in any case, tab", "[Global]\n  TDS\tVersion=7.3\r\n", "7.3"},
      {"the later line stands", "[global]\ntds version = 7.1\ntds version = 7.3\n", "7.3"},
      {"a name the driver does not know is ignored", "[global]\ntds version = 7.3\ntds version = 8.0\n", "7.3"},
      {"values are spelt exactly", "[global]\ntds version = 7.2\ntds version = 7.4.0\n", "7.2"},
      {"other than 7.x", "[global]\n\ttds version = auto\n", "auto"},
      {"comment lines", "[global]\n;\ttds version = 7.2\n  # tds version = 7.1\n", std::nullopt},
      {"another section", "[pos]\n\ttds version = 7.1\n[global]\n\tport = 1433\n", std::nullopt},
      {"global, then a server's section", "[global]\ntds version = 7.2\n[pos]\ntds version = 7.1\n", "7.2"},
      {"blanks inside the brackets", "[ global ]\n\ttds version = 7.2\n", std::nullopt},
      {"a comment's tail past 255 bytes", "[global]\n" + long_comment + "tds version = 7.1\n", "7.1"},
      {"no section", "tds version = 7.2\n", std::nullopt},
  };
  for (const conf_case& c : cases) {
    EXPECT_EQ(pb::global_tds_version(c.conf, std::nullopt), c.version) << c.what;
  }
  // What a file names stands above what an earlier one left; a file that
  // names nothing leaves it.
  EXPECT_EQ(pb::global_tds_version("[global]\ntds version = 7.1\n", "7.3"), "7.1");
  EXPECT_EQ(pb::global_tds_version("[global]\ntds version = 9.0\n", "7.3"), "7.3");
  // A server's own section, found in any case, even without a version.
  const std::string server_sections = "[global]\n[Till]\n\ttds version = 7.1\n[till2]\n";
  EXPECT_TRUE(pb::section_tds_version(server_sections, "till", std::nullopt).found);
  EXPECT_EQ(pb::section_tds_version(server_sections, "till", "7.3").version, "7.1");
  EXPECT_TRUE(pb::section_tds_version(server_sections, "TILL2", "7.3").found);
  EXPECT_EQ(pb::section_tds_version(server_sections, "TILL2", "7.3").version, "7.3");
  EXPECT_FALSE(pb::section_tds_version(server_sections, "til", std::nullopt).found);
}

// The driver takes the home folder from the user's passwd entry, not $HOME.
TEST(FreetdsConf, FilesAreTheDriversInItsOrder) {
  const xov_test::environment_variable named("FREETDSCONF", "/srv/till/freetds.conf");
  const xov_test::environment_variable prefix("FREETDS", "/opt/freetds");
  const xov_test::environment_variable home("HOME", "/nowhere");
  const std::vector<std::string> expected = {"/srv/till/freetds.conf", "/opt/freetds/etc/freetds.conf",
                                             xov_test::passwd_home() + "/.freetds.conf", "/etc/freetds/freetds.conf"};
  EXPECT_EQ(pb::freetds_conf_files(), expected);

  const xov_test::environment_variable unnamed("FREETDSCONF", nullptr);
  const xov_test::environment_variable no_prefix("FREETDS", nullptr);
  const std::vector<std::string> usual = {xov_test::passwd_home() + "/.freetds.conf", "/etc/freetds/freetds.conf"};
  EXPECT_EQ(pb::freetds_conf_files(), usual);
}

struct files_case {
  const char* what;
  const char* server;       // the host the login names
  const char* freetdsconf;  // nullptr: no such file
  const char* home;         // the passwd home's .freetds.conf
  const char* home_env;     // a .freetds.conf in $HOME, which the driver does not read
  const char* system;       // /etc/freetds/freetds.conf
  const char* asked;
};

// Every file that opens is read, in the driver's order, until one has the
// server's own section; the last [global] that names a version decides,
// unless the server's section names one, as for the driver's own tools.
TEST(FreetdsConf, EachFileIsReadAndALaterGlobalStandsAboveAnEarlierOne) {
  const char* v72 = "[global]\n\ttds version = 7.2\n";
  const char* v71 = "[global]\n\ttds version = 7.1\n";
  const char* v73 = "[global]\n\ttds version = 7.3\n";
  const char* vauto = "[global]\n\ttds version = auto\n";
  const char* none = "[global]\n\tport = 1433\n";
  const char* till_section = "[global]\n\ttds version = 7.2\n[till]\n\thost = 10.0.0.5\n";
  const char* instance_section = "[global]\n\ttds version = 7.3\n[till]\n\tport = 1433\n";
  const char* till_version = "[global]\n\ttds version = 7.2\n[TILL]\n\ttds version = 7.1\n";
  const files_case cases[] = {
      {"only $FREETDSCONF", "127.0.0.1", v72, nullptr, nullptr, nullptr, "7.2"},
      {"the system file's auto stands last", "127.0.0.1", v72, nullptr, nullptr, vauto, "7.4"},
      {"the home file above $FREETDSCONF", "127.0.0.1", v72, v73, nullptr, none, "7.3"},
      {"the system file above the home file", "127.0.0.1", nullptr, v73, nullptr, v71, "7.1"},
      {"$HOME is not where the driver looks", "127.0.0.1", nullptr, nullptr, v71, none, "7.4"},
      {"no file at all", "127.0.0.1", nullptr, nullptr, nullptr, nullptr, "7.4"},
      {"a file with the server's section ends the search", "till", till_section, nullptr, nullptr, vauto, "7.2"},
      {"the server's section above [global]", "till", nullptr, nullptr, nullptr, till_version, "7.1"},
      {"host\\instance is looked for again as host", "till\\pos", instance_section, nullptr, nullptr, vauto,
       "7.3"},
  };
  for (const files_case& c : cases) {
    const auto status = xov_test::with_own_freetds_files([&](const xov_test::freetds_folders& f) {
      if (c.freetdsconf != nullptr) xov_test::write_conf(f.spare, "freetds.conf", c.freetdsconf);
      if (c.home != nullptr) xov_test::write_conf(f.home, ".freetds.conf", c.home);
      if (c.home_env != nullptr) xov_test::write_conf(f.spare, ".freetds.conf", c.home_env);
      if (c.system != nullptr) xov_test::write_conf(f.etc, "freetds.conf", c.system);
      ::setenv("FREETDSCONF", (f.spare / "freetds.conf").c_str(), 1);
      ::setenv("HOME", f.spare.c_str(), 1);
      ::unsetenv("FREETDS");
      const std::string asked = pb::requested_tds_version(c.server);
      if (asked == c.asked) return 0;
      std::cerr << c.what << ": asked for " << asked << "\n";
      return 1;
    });
    if (!status) GTEST_SKIP() << "no mount namespace of a child's own here";
    EXPECT_EQ(status, 0) << c.what;
  }
}

}  // namespace
