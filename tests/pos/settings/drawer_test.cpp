// Opening the cash drawer and counting the openings in "opendrawer.dbf".
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <numeric>
#include <sstream>
#include <system_error>

#include "platform/pb/clock.h"
#include "platform/pb/dbase.h"
#include "platform/pb/file_problem.h"
#include "platform/pb/manual_clock.h"
#include "platform/win32/port_map.h"
#include "platform/win32/port_recorder.h"
#include "tests/support/file_text.h"
#include "tests/support/forked_child.h"
#include "tests/support/pty.h"
#include "tests/pos/settings/settings_fixture.h"

namespace {

using kind = win32::port_event::kind;

struct count_row {
  std::string date;
  std::string cashier;
  std::optional<double> count;
  bool operator==(const count_row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const count_row& r) {
  return out << r.date << "/" << r.cashier << "/" << (r.count ? std::to_string(*r.count) : "null");
}

// A port recorder that hands the clock back to the test's own clock when it
// ends.
struct recording {
  struct clock_restorer {
    pb::clock_backend& clock;
    ~clock_restorer() { pb::set_clock_backend(&clock); }
  } restore;
  win32::port_recorder rec;
  explicit recording(pb::clock_backend& clock, win32::port_recorder::mode m = win32::port_recorder::mode::simulate)
      : restore{clock}, rec(m) {}
};

class CashDrawer : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    clock_.set_now({{2026, 12, 14}, {9, 30, 0, 0}});
    f().gs_drawer = "COM1";
    f().gs_drawer_ord = "27,112,0,128,128";
    f().gs_opendrawerfile = "opendrawer.dbf";
    f().gs_cashierno = "01";
  }

  std::vector<count_row> counter_rows(const std::string& table = "opendrawer.dbf") {
    pb::datastore ds("retail_d_opendrawer_number");
    if (ds.ImportFile(path(table)) < 1) return {};
    std::vector<count_row> out;
    for (int32_t row = 1; row <= ds.RowCount(); ++row) {
      out.push_back({ds.GetItemString(row, "oper_date").value_or("<null>"),
                     ds.GetItemString(row, "cashier_id").value_or("<null>"), ds.GetItemDecimal(row, "open_number")});
    }
    return out;
  }

  // The table's name as the log gives it: with the folder it lies in.
  std::string logged_name(const std::string& table = "opendrawer.dbf") const {
    return (std::filesystem::canonical(path(".")) / table).string();
  }

  pb::manual_clock clock_;
  pb::scoped_clock_backend use_clock_{clock_};
};

// The log's lines that tell of an opening not counted.
std::vector<std::string> not_counted_lines(const std::string& log_file) {
  std::vector<std::string> lines;
  std::istringstream text(xov_test::read_text_file(log_file));
  for (std::string line; std::getline(text, line);) {
    if (line.find("drawer opening not counted in ") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The system's clocks for waits and pauses, on a fixed day: a process that
// waits for the others' locks in real time still counts on the test's day,
// whatever the date is when the test runs. The program's millisecond counter
// runs kStretch times slower than real time, so the 2 s the program waits
// for a lock before it gives up last a minute here: on a busy machine a
// process may wait for its turn far longer than on a till, and giving up
// would lose an opening the test counts. Pauses last as long as they say.
// It runs the program's clocks, on the day of the clocks in use before, for
// as long as it lives; then those come back.
class slowed_real_time_on_one_day : public pb::clock_backend {
 public:
  static constexpr uint32_t kStretch = 30;

  slowed_real_time_on_one_day() : previous_(pb::current_clock()), day_(previous_.now()) {
    pb::set_clock_backend(nullptr);
    system_ = &pb::current_clock();
    pb::set_clock_backend(this);
  }
  ~slowed_real_time_on_one_day() override { pb::set_clock_backend(&previous_); }
  slowed_real_time_on_one_day(const slowed_real_time_on_one_day&) = delete;
  slowed_real_time_on_one_day& operator=(const slowed_real_time_on_one_day&) = delete;

  uint32_t cpu_ms() override { return system_->cpu_ms() / kStretch; }
  pb::datetime now() override { return day_; }
  void sleep_ms(uint32_t ms) override { system_->sleep_ms(ms); }

 private:
  pb::clock_backend& previous_;
  pb::datetime day_;
  pb::clock_backend* system_ = nullptr;
};

// Starts one process in each folder, each counting `openings` openings at
// once with the others, and waits until all have ended.
void count_in_processes(const std::vector<std::string>& folders, int openings) {
  std::vector<pid_t> children;
  for (const std::string& folder : folders) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::chdir(folder.c_str()) != 0) _exit(2);
      const slowed_real_time_on_one_day clock;
      for (int i = 0; i < openings; ++i) gfunc->of_add_opendrawer_number();
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

// A dBASE III table as another program may write it: the fields as given,
// each row's texts as they stand in the file (numbers right-aligned), and
// `header_room` bytes left in the header behind the descriptor terminator.
struct foreign_field {
  std::string name;
  char type;
  uint8_t width;
  uint8_t decimals;
};

std::string foreign_table(const std::vector<foreign_field>& fields, const std::vector<std::vector<std::string>>& rows,
                          size_t header_room = 0) {
  auto u16 = [](size_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  const size_t header_length = 32 + 32 * fields.size() + 1 + header_room;
  size_t record_length = 1;
  for (const foreign_field& f : fields) record_length += f.width;
  std::string out{'\x03', 126, 12, 14};
  out += std::string{static_cast<char>(rows.size()), 0, 0, 0} + u16(header_length) + u16(record_length);
  out += std::string(20, '\0');
  for (const foreign_field& f : fields) {
    std::string name = f.name;
    name.resize(11, '\0');
    out += name + f.type + std::string(4, '\0') + static_cast<char>(f.width) + static_cast<char>(f.decimals) +
           std::string(14, '\0');
  }
  out += '\x0d' + std::string(header_room, '\0');
  for (const auto& row : rows) {
    out += ' ';
    for (size_t i = 0; i < fields.size(); ++i) {
      const std::string& text = i < row.size() ? row[i] : std::string();
      const std::string pad(fields[i].width - text.size(), ' ');
      out += fields[i].type == 'C' ? text + pad : pad + text;
    }
  }
  return out + '\x1a';
}

const std::vector<std::string> kDefaultKick{"\x1b", "p", std::string(1, '\0'), "\x80", "\x80"};

TEST_F(CashDrawer, DefaultKickBytesGoOutOneByteAtATimeAndAreCounted) {
  recording r(clock_);
  auto& rec = r.rec;
  f().gs_drawer = "com1";  // the name is upper-cased
  f().of_open_drawer();
  ASSERT_EQ(rec.events_of(kind::open).size(), 1u);
  EXPECT_EQ(rec.events_of(kind::open)[0].name, "COM1");
  EXPECT_EQ(rec.events_of(kind::open)[0].access, 0x40000000u);
  EXPECT_EQ(rec.writes(), kDefaultKick);
  EXPECT_EQ(rec.events_of(kind::close).size(), 1u);
  EXPECT_TRUE(rec.events_of(kind::pause).empty());
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 1}}));
}

TEST_F(CashDrawer, KickByteTable) {
  struct {
    std::string order;
    std::string bytes;
  } cases[] = {
      {"27,112,,128", std::string("\x1b\x70\x00\x80", 4)},
      {"27,112,0,128,128,", std::string("\x1b\x70\x00\x80\x80\x00", 6)},
      {"300", "\x2c"},
      {"-1", "\xff"},
      {"x7", std::string(1, '\0')},
      {",", std::string(2, '\0')},
  };
  for (const auto& c : cases) {
    recording r(clock_);
    auto& rec = r.rec;
    f().gs_drawer_ord = c.order;
    f().of_open_drawer();
    std::string all;
    for (const std::string& w : rec.writes()) {
      EXPECT_EQ(w.size(), 1u) << c.order;
      all += w;
    }
    EXPECT_EQ(all, c.bytes) << c.order;
  }
}

TEST_F(CashDrawer, GuardChoosesWhichFunctionActs) {
  struct {
    std::optional<int32_t> guard;
    bool first_acts;
    bool last_acts;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {std::nullopt, true, true}};
  for (const auto& c : cases) {
    f().gl_open_drawer = c.guard;
    {
      recording r(clock_);
      auto& rec = r.rec;
      f().of_open_drawer();
      EXPECT_EQ(rec.writes().size(), c.first_acts ? 5u : 0u);
    }
    {
      recording r(clock_);
      auto& rec = r.rec;
      f().of_open_drawer_last();
      EXPECT_EQ(rec.writes().size(), c.last_acts ? 5u : 0u);
    }
  }
  // Each acting call counted once: 1 + 1 + 2 + 2.
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 6}}));
}

TEST_F(CashDrawer, DrawersThatAreNotOpenedAreNotCounted) {
  struct {
    std::string drawer;
    std::string order;
  } cases[] = {{"NONE", "27,112,0,128,128"},
               {"COM7", "27,112,0,128,128"},
               {"LPT3", "27,112,0,128,128"},
               {"海信563/564/760/761/85610/6921", "27,112,0,128,128"},
               {"海信370", ""},
               {"COM1", ""}};
  ASSERT_TRUE(win32::port_map::set("MBDRAWER1", path("mainboard")));
  ASSERT_TRUE(win32::port_map::set("MBDRAWER4", path("mainboard")));
  for (const auto& c : cases) {
    recording r(clock_);
    auto& rec = r.rec;
    f().gs_drawer = c.drawer;
    f().gs_drawer_ord = c.order;
    f().of_open_drawer();
    EXPECT_TRUE(rec.events().empty()) << c.drawer;
  }
  win32::port_map::clear();
  EXPECT_FALSE(std::filesystem::exists(path("opendrawer.dbf")));
}

TEST_F(CashDrawer, MainboardDrawersAndUnopenablePortsAreCounted) {
  // The mainboard library of type n opens its own device "MBDRAWERn".
  struct {
    std::string drawer;
    std::string device;
  } boards[] = {{"海信370", "MBDRAWER1"},
                {"海信9575", "MBDRAWER2"},
                {"海信460/560", "MBDRAWER3"},
                {"海信563/760", "MBDRAWER4"}};
  for (const auto& b : boards) ASSERT_TRUE(win32::port_map::set(b.device, path("mainboard")));
  for (const auto& b : boards) {
    recording r(clock_);
    f().gs_drawer = b.drawer;
    f().of_open_drawer();
    ASSERT_EQ(r.rec.events_of(kind::open).size(), 1u) << b.drawer;
    EXPECT_EQ(r.rec.events_of(kind::open)[0].name, b.device);
  }
  win32::port_map::clear();

  recording r(clock_);
  r.rec.fail_open("COM2");
  f().gs_drawer = "COM2";
  f().of_open_drawer();
  EXPECT_TRUE(r.rec.writes().empty());
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 5}}));
}

TEST_F(CashDrawer, CountsPerDayAndCashier) {
  auto count = [&](const std::string& cashier) {
    f().gs_cashierno = cashier;
    f().of_add_opendrawer_number();
  };
  count("01");
  count("01");
  count("02");
  count("");
  count("");
  count("7' or cashier_id='01");  // compared as a value, never as an expression
  const std::string long_id(50, 'L');  // longer than the field: kept cut, found again
  count(long_id);
  count(long_id);
  count(" 7 ");  // padded: kept without its blanks, found again
  count(" 7 ");
  clock_.set_now({{2026, 12, 15}, {0, 0, 1, 0}});
  count("01");
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 2},
                                                     {"2026-12-14", "02", 1},
                                                     {"2026-12-14", "", 2},
                                                     {"2026-12-14", "7' or cashier_id='01", 1},
                                                     {"2026-12-14", std::string(40, 'L'), 2},
                                                     {"2026-12-14", "7", 2},
                                                     {"2026-12-15", "01", 1}}));
}

TEST_F(CashDrawer, EmptyCountStaysEmpty) {
  pb::datastore ds("retail_d_opendrawer_number");
  ds.InsertRow(0);
  ds.SetItem(1, "oper_date", "2026-12-14");
  ds.SetItem(1, "cashier_id", "01");
  ASSERT_EQ(ds.SaveAs(path("opendrawer.dbf"), pb::saveas_type::dbase3), 1);
  f().of_add_opendrawer_number();
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", std::nullopt}}));
}

TEST_F(CashDrawer, UnreadableCounterFileIsKeptAndNothingIsCounted) {
  const std::string damaged = "not a table at all\n";
  std::ofstream(path("opendrawer.dbf"), std::ios::binary) << damaged;
  f().of_add_opendrawer_number();
  EXPECT_EQ(xov_test::read_text_file(path("opendrawer.dbf")), damaged);

  // An empty file holds nothing to lose: it starts anew.
  std::ofstream(path("opendrawer.dbf"), std::ios::trunc).close();
  f().of_add_opendrawer_number();
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 1}}));
}

// Tables another program wrote, each valid but laid out unlike ours: the
// opening is counted, the table keeps its own layout, and one odd row never
// keeps the rest from being counted.
TEST_F(CashDrawer, ForeignTablesKeepTheirLayoutAndStayCountable) {
  const std::string long_id(50, 'L');
  const std::vector<foreign_field> ours{{"oper_date", 'C', 10, 0}, {"cashier_id", 'C', 40, 0},
                                        {"open_num", 'N', 10, 0}, {"other1", 'C', 40, 0}};
  std::vector<foreign_field> wide_count = ours;
  wide_count[2] = {"OPEN_NUM", 'F', 15, 2};
  std::vector<foreign_field> wide_cashier = ours;
  wide_cashier[1].width = 60;
  std::vector<foreign_field> narrow_count = ours;
  narrow_count[2].width = 3;
  struct {
    const char* what;
    std::string table;
    std::string cashier;
    std::vector<count_row> expected;
  } cases[] = {
      {"a count wider than our field",
       foreign_table(wide_count, {{"2026-12-13", "01", "123456789012.00"}, {"2026-12-14", "01", "5.00"}}), "01",
       {{"2026-12-13", "01", 123456789012.0}, {"2026-12-14", "01", 6}}},
      {"a header longer than its fields",
       foreign_table(ours, {{"2026-12-14", "01", "5"}}, 263), "01", {{"2026-12-14", "01", 6}}},
      {"a cashier field wider than ours",
       foreign_table(wide_cashier, {{"2026-12-14", long_id, "3"}}), long_id, {{"2026-12-14", long_id, 4}}},
      {"a count that outgrows a narrow field: that row stays, others count",
       foreign_table(narrow_count, {{"2026-12-14", "01", "999"}}), "02",
       {{"2026-12-14", "01", 999}, {"2026-12-14", "02", 1}}},
  };
  for (const auto& c : cases) {
    std::ofstream(path("opendrawer.dbf"), std::ios::binary | std::ios::trunc) << c.table;
    const std::vector<pb::dbase::field_layout> layout =
        pb::dbase::read_table(path("opendrawer.dbf"), {}).fields;
    ASSERT_EQ(layout.size(), 4u) << c.what;
    f().gs_cashierno = c.cashier;
    f().of_add_opendrawer_number();
    EXPECT_EQ(counter_rows(), c.expected) << c.what;
    const std::vector<pb::dbase::field_layout> kept = pb::dbase::read_table(path("opendrawer.dbf"), {}).fields;
    ASSERT_EQ(kept.size(), layout.size()) << c.what;
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].name, layout[i].name) << c.what;
      EXPECT_EQ(kept[i].type, layout[i].type) << c.what;
      EXPECT_EQ(kept[i].width, layout[i].width) << c.what;
      EXPECT_EQ(kept[i].decimals, layout[i].decimals) << c.what;
    }
  }
}

TEST_F(CashDrawer, CountThatNoLongerFitsItsFieldIsNotCountedAndSaysSo) {
  std::vector<foreign_field> narrow_count{{"oper_date", 'C', 10, 0}, {"cashier_id", 'C', 40, 0},
                                          {"open_num", 'N', 3, 0}, {"other1", 'C', 40, 0}};
  const std::string table = foreign_table(narrow_count, {{"2026-12-14", "01", "999"}});
  std::ofstream(path("opendrawer.dbf"), std::ios::binary) << table;
  ASSERT_EQ(setenv("XOV_LOG_FILE", path("xovreg.log").c_str(), 1), 0);
  f().of_add_opendrawer_number();
  unsetenv("XOV_LOG_FILE");
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 999}}));
  EXPECT_NE(xov_test::read_text_file(path("xovreg.log"))
                .find("not counted in " + logged_name() + ": the count does not fit"),
            std::string::npos);
}

// Another user or program holding the lock neither freezes the caller nor
// loses the table: the call gives up after the bounded wait (on the
// program's clock), and the log says the opening was not counted, once for
// each opening lost so.
TEST_F(CashDrawer, LockHeldElsewhereEndsTheCallAfterTheWaitWithoutCounting) {
  f().of_add_opendrawer_number();
  const int holder = ::open(path("opendrawer.dbf.lck").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  ASSERT_EQ(setenv("XOV_LOG_FILE", path("xovreg.log").c_str(), 1), 0);
  clock_.clear_pauses();

  auto call = std::async(std::launch::async, [] {
    gfunc->of_add_opendrawer_number();
    gfunc->of_add_opendrawer_number();
  });
  const bool returned = call.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  ::close(holder);  // lets a call that still waits end
  call.wait();
  unsetenv("XOV_LOG_FILE");
  ASSERT_TRUE(returned) << "the call waited for the lock without end";

  const auto& pauses = clock_.pauses();
  EXPECT_GE(std::accumulate(pauses.begin(), pauses.end(), uint64_t{0}), pb::dbase::lock_wait_ms);
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 1}}));
  const std::vector<std::string> lines = not_counted_lines(path("xovreg.log"));
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    EXPECT_NE(line.find("drawer opening not counted in " + logged_name() + ": another program holds its lock"),
              std::string::npos)
        << line;
  }

  // Once let go, counting goes on. The wait given up on above still ends in
  // its own thread, taking the lock for a moment before it lets go: the next
  // call waits for that in (slowed) real time, as it would on a till.
  {
    const slowed_real_time_on_one_day real_time;
    f().of_add_opendrawer_number();
  }
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 2}}));
}

// A lock file that another user replaced with a named pipe (or a link to
// one) cannot hold the call: opening it does not wait for a writer.
TEST_F(CashDrawer, LockFileReplacedByAPipeDoesNotHoldTheCall) {
  f().of_add_opendrawer_number();
  std::filesystem::remove(path("opendrawer.dbf.lck"));
  ASSERT_EQ(::mkfifo(path("opendrawer.dbf.lck").c_str(), 0600), 0);
  clock_.clear_pauses();

  auto call = std::async(std::launch::async, [] { gfunc->of_add_opendrawer_number(); });
  const bool returned = call.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!returned) ::close(::open(path("opendrawer.dbf.lck").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  call.wait();
  EXPECT_TRUE(returned) << "opening the lock file waited for a writer";
}

// In a folder shared by a group, the lock file and the rewritten table stay
// usable by every member: the table's mode and group (and owner, where the
// process may set it) are kept, and a new lock file takes them too.
TEST_F(CashDrawer, LockFileAndRewrittenTableKeepTheTablesModeGroupAndOwner) {
  f().of_add_opendrawer_number();
  std::filesystem::remove(path("opendrawer.dbf.lck"));
  const bool root = ::geteuid() == 0;
  const uid_t owner = root ? 65534 : ::geteuid();
  const gid_t group = root ? 65534 : ::getegid();
  ASSERT_EQ(::chown(path("opendrawer.dbf").c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path("opendrawer.dbf").c_str(), 0660), 0);
  const mode_t mask = ::umask(022);
  f().of_add_opendrawer_number();
  ::umask(mask);
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 2}}));
  struct stat table {}, lock {};
  ASSERT_EQ(::stat(path("opendrawer.dbf").c_str(), &table), 0);
  ASSERT_EQ(::stat(path("opendrawer.dbf.lck").c_str(), &lock), 0);
  EXPECT_EQ(table.st_mode & 07777, 0660u);
  EXPECT_EQ(table.st_uid, owner);
  EXPECT_EQ(table.st_gid, group);
  EXPECT_EQ(lock.st_mode & 07777, 0660u);
  EXPECT_EQ(lock.st_gid, group);
}

TEST_F(CashDrawer, ProcessesCountingAtOnceLoseNoOpening) {
  constexpr int kProcesses = 8;
  constexpr int kOpenings = 50;
  count_in_processes(std::vector<std::string>(kProcesses, "."), kOpenings);
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", kProcesses * kOpenings}}));

  // A separate dBASE reader program, where installed, reads the same count.
  if (!std::filesystem::exists("/usr/bin/dbfdump")) GTEST_SKIP() << "no dbfdump here";
  FILE* dump = popen("/usr/bin/dbfdump opendrawer.dbf", "r");
  ASSERT_NE(dump, nullptr);
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, dump)) text += buffer;
  EXPECT_EQ(pclose(dump), 0);
  EXPECT_NE(text.find("open_num"), std::string::npos) << text;
  EXPECT_NE(text.find("2026-12-14 01"), std::string::npos) << text;
  EXPECT_NE(text.find(" 400 "), std::string::npos) << text;
}

// A site keeps the table on a shared folder and links it into the start-up
// folder: the openings are counted into the shared table, and the lock is
// taken beside it, where every till that links it finds the same lock.
TEST_F(CashDrawer, TableReachedThroughALinkIsCountedIntoItsTarget) {
  std::filesystem::create_directories(path("shared"));
  std::filesystem::create_symlink("shared/opendrawer.dbf", path("opendrawer.dbf"));
  f().of_add_opendrawer_number();  // the shared table is made at the link's target
  f().of_add_opendrawer_number();
  EXPECT_EQ(counter_rows("shared/opendrawer.dbf"), (std::vector<count_row>{{"2026-12-14", "01", 2}}));
  ASSERT_TRUE(std::filesystem::is_symlink(path("opendrawer.dbf")));
  EXPECT_EQ(std::filesystem::read_symlink(path("opendrawer.dbf")), "shared/opendrawer.dbf");
  EXPECT_TRUE(std::filesystem::exists(path("shared/opendrawer.dbf.lck")));
  EXPECT_FALSE(std::filesystem::exists(path("opendrawer.dbf.lck")));
}

TEST_F(CashDrawer, TableWhoseLinksFormALoopIsNotCountedAndSaysSo) {
  std::filesystem::create_symlink("loop.dbf", path("opendrawer.dbf"));
  std::filesystem::create_symlink("opendrawer.dbf", path("loop.dbf"));
  ASSERT_EQ(setenv("XOV_LOG_FILE", path("xovreg.log").c_str(), 1), 0);
  f().of_add_opendrawer_number();
  unsetenv("XOV_LOG_FILE");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path("."))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"loop.dbf", "opendrawer.dbf", "xovreg.log"}));
  EXPECT_EQ(std::filesystem::read_symlink(path("opendrawer.dbf")), "loop.dbf");
  EXPECT_EQ(std::filesystem::read_symlink(path("loop.dbf")), "opendrawer.dbf");
  const std::string log = xov_test::read_text_file(path("xovreg.log"));
  EXPECT_NE(log.find("drawer opening not counted in " + logged_name() + ": "), std::string::npos) << log;
  EXPECT_NE(log.find(std::error_code(ELOOP, std::generic_category()).message()), std::string::npos) << log;
}

// A table or lock file another user put in a folder every user may write is
// not used: the log names which of the two it was, whose it is and why.
TEST_F(CashDrawer, RefusedTableOrLockFileIsNamedInTheLogWithWhoseItIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kOther = 4303;
  const std::string folder = std::filesystem::canonical(path(".")).string();
  struct Case {
    const char* given_away;
    const char* refused;
  };
  for (const Case& c : {Case{"opendrawer.dbf", "the table"}, Case{"opendrawer.dbf.lck", "the lock file"}}) {
    SCOPED_TRACE(c.given_away);
    std::filesystem::remove(path("opendrawer.dbf"));
    std::filesystem::remove(path("opendrawer.dbf.lck"));
    std::filesystem::remove(path("xovreg.log"));
    f().of_add_opendrawer_number();
    ASSERT_EQ(::chown(path(c.given_away).c_str(), kOther, kOther), 0);
    std::filesystem::permissions(path("."), std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    ASSERT_EQ(setenv("XOV_LOG_FILE", path("xovreg.log").c_str(), 1), 0);
    f().of_add_opendrawer_number();
    unsetenv("XOV_LOG_FILE");
    std::filesystem::permissions(path("."), std::filesystem::perms(0755));
    EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 1}}));
    const std::string expected = "drawer opening not counted in " + logged_name() + ": " + c.refused + " " +
                                 folder + "/" + c.given_away + " cannot be used: refused: it belongs to user " +
                                 pb::user_name(kOther) + ", and its folder " + folder + " may be written by every user";
    const std::string log = xov_test::read_text_file(path("xovreg.log"));
    EXPECT_NE(log.find(expected), std::string::npos) << log;
  }
}

// A table or lock file that cannot be used stays so until someone mends it:
// three openings give one line, which names the table by its full name.
TEST_F(CashDrawer, UnusableTableOrLockFileIsLoggedOncePerFileAndReason) {
  constexpr uid_t kOther = 4302;
  struct Case {
    const char* folder;
    bool needs_root;
    std::function<void(const std::string& table)> plant;
    std::string reason;
  };
  const Case cases[] = {
      {"damaged", false, [](const std::string& table) { std::ofstream(table) << "not a table at all\n"; },
       "the file cannot be read"},
      {"piped", false,
       [](const std::string& table) {
         gfunc->of_add_opendrawer_number();
         std::filesystem::remove(table + ".lck");
         ASSERT_EQ(::mkfifo((table + ".lck").c_str(), 0600), 0);
       },
       "it is a FIFO, not a regular file"},
      {"given_away", true,
       [](const std::string& table) {
         gfunc->of_add_opendrawer_number();
         ASSERT_EQ(::chown(table.c_str(), kOther, kOther), 0);
         std::filesystem::permissions(std::filesystem::path(table).parent_path(),
                                      std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
       },
       "refused: it belongs to user " + pb::user_name(kOther)},
  };
  ASSERT_EQ(setenv("XOV_LOG_FILE", path("xovreg.log").c_str(), 1), 0);
  for (const Case& c : cases) {
    if (c.needs_root && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.folder);
    std::filesystem::remove(path("xovreg.log"));
    std::filesystem::create_directory(path(c.folder));
    f().gs_opendrawerfile = std::string(c.folder) + "/opendrawer.dbf";
    c.plant(path(f().gs_opendrawerfile));
    for (int opening = 0; opening < 3; ++opening) f().of_add_opendrawer_number();
    const std::vector<std::string> lines = not_counted_lines(path("xovreg.log"));
    EXPECT_EQ(lines.size(), 1u);
    if (lines.empty()) continue;
    EXPECT_NE(lines[0].find("not counted in " + logged_name(f().gs_opendrawerfile) + ": "), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
  unsetenv("XOV_LOG_FILE");
}

// Root's table copied into a user's own till folder (every user may write
// it) is read but, mode 0644, not written by the user: the log says whose
// the table is, its mode and who tried, once however often the drawer opens.
TEST_F(CashDrawer, TableTheUserMayNotWriteIsNamedOnceWithOwnerModeAndUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may run as another user";
  constexpr uid_t kTill = 4301;
  f().of_add_opendrawer_number();
  const std::string till = path("till");
  std::filesystem::create_directory(till);
  std::filesystem::copy_file(path("opendrawer.dbf"), till + "/opendrawer.dbf");
  ASSERT_EQ(::chmod((till + "/opendrawer.dbf").c_str(), 0644), 0);
  ASSERT_EQ(::chown(till.c_str(), kTill, kTill), 0);
  ASSERT_EQ(::chmod(till.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(path(".").c_str(), 0755), 0);
  ASSERT_EQ(setenv("XOV_LOG_FILE", (till + "/xovreg.log").c_str(), 1), 0);
  const std::optional<int> status = xov_test::exit_status_within(std::chrono::seconds(60), [&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kTill) != 0 || ::setuid(kTill) != 0) return 10;
    if (::chdir(till.c_str()) != 0) return 11;
    for (int opening = 0; opening < 3; ++opening) gfunc->of_add_opendrawer_number();
    return 0;
  });
  unsetenv("XOV_LOG_FILE");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(counter_rows("till/opendrawer.dbf"), (std::vector<count_row>{{"2026-12-14", "01", 1}}));
  const std::vector<std::string> lines = not_counted_lines(till + "/xovreg.log");
  ASSERT_EQ(lines.size(), 1u);
  const std::string expected = "drawer opening not counted in " + logged_name("till/opendrawer.dbf") +
                               ": Permission denied (it belongs to user root, mode 0644, and this is user " +
                               pb::user_name(kTill) + ")";
  EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
}

// Two tills, each started in its own folder that links one shared table
// (one by its full name, one relative), count at once: no opening is lost.
TEST_F(CashDrawer, TillsLinkingOneSharedTableLoseNoOpening) {
  constexpr int kOpenings = 100;
  for (const char* folder : {"shared", "till1", "till2"}) std::filesystem::create_directories(path(folder));
  std::filesystem::create_symlink(path("shared/opendrawer.dbf"), path("till1/opendrawer.dbf"));
  std::filesystem::create_symlink("../shared/opendrawer.dbf", path("till2/opendrawer.dbf"));
  count_in_processes({path("till1"), path("till2")}, kOpenings);
  EXPECT_EQ(counter_rows("shared/opendrawer.dbf"), (std::vector<count_row>{{"2026-12-14", "01", 2 * kOpenings}}));
  EXPECT_TRUE(std::filesystem::is_symlink(path("till1/opendrawer.dbf")));
  EXPECT_TRUE(std::filesystem::is_symlink(path("till2/opendrawer.dbf")));
}

TEST_F(CashDrawer, KickBytesReachAPseudoTerminal) {
  test_pty pty;
  ASSERT_TRUE(win32::port_map::set("COM1", pty.slave_path()));
  {
    recording r(clock_, win32::port_recorder::mode::observe);
    auto& rec = r.rec;
    f().of_open_drawer();
    EXPECT_EQ(rec.writes(), kDefaultKick);
  }
  win32::port_map::clear();
  EXPECT_EQ(pty.read_available(), std::string("\x1b\x70\x00\x80\x80", 5));
  EXPECT_EQ(counter_rows(), (std::vector<count_row>{{"2026-12-14", "01", 1}}));
}

}  // namespace
