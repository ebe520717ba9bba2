// dBASE III files written and read through the DataStore.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>

#include "platform/pb/datastore.h"
#include "platform/pb/dbase.h"
#include "tests/support/file_text.h"
#include "tests/support/pty.h"

namespace fs = std::filesystem;

namespace pb::dbase {

void PrintTo(read_status status, std::ostream* out) {
  static const char* const names[] = {"ok", "missing", "empty", "unreadable"};
  *out << names[static_cast<int>(status)];
}

}  // namespace pb::dbase

namespace {

class DbaseFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "xov_dbase_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static void write_all(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

pb::datastore two_day_counter() {
  pb::datastore ds("retail_d_opendrawer_number");
  struct {
    const char* date;
    const char* cashier;
    std::optional<double> count;
  } rows[] = {{"2026-12-13", "收银01", 12}, {"2026-12-14", "", 1}, {"2026-12-14", "b", std::nullopt}};
  for (const auto& r : rows) {
    int32_t row = ds.InsertRow(0);
    ds.SetItem(row, "oper_date", r.date);
    ds.SetItem(row, "cashier_id", r.cashier);
    if (r.count) ds.SetItem(row, "open_number", *r.count);
    ds.SetItem(row, "other1", "");
  }
  return ds;
}

TEST_F(DbaseFile, RoundTripKeepsTextsNumbersAndNulls) {
  pb::datastore written = two_day_counter();
  ASSERT_EQ(written.SaveAs(path("opendrawer.dbf"), pb::saveas_type::dbase3), 1);

  pb::datastore read("retail_d_opendrawer_number");
  ASSERT_EQ(read.ImportFile(path("opendrawer.dbf")), 3);
  ASSERT_EQ(read.RowCount(), 3);
  for (int32_t row = 1; row <= 3; ++row) {
    for (int16_t column = 1; column <= 4; ++column) {
      EXPECT_EQ(read.GetItem(row, column), written.GetItem(row, column)) << row << "," << column;
    }
  }
  // Import appends to the rows already there.
  EXPECT_EQ(read.ImportFile(path("opendrawer.dbf")), 3);
  EXPECT_EQ(read.RowCount(), 6);
  // Nothing but the table is left beside it.
  EXPECT_EQ(entries(), std::vector<std::string>{"opendrawer.dbf"});
}

uint32_t le(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Reads the file byte by byte as the dBASE III layout defines it, without
// the library that wrote it.
TEST_F(DbaseFile, SavedFileIsAPlainDbase3Table) {
  ASSERT_EQ(two_day_counter().SaveAs(path("c.dbf"), pb::saveas_type::dbase3), 1);
  std::string bytes = xov_test::read_text_file(path("c.dbf"));
  ASSERT_GE(bytes.size(), 32u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);  // dBASE III without memo
  uint32_t records = le(bytes, 4, 4), header = le(bytes, 8, 2), record_length = le(bytes, 10, 2);
  EXPECT_EQ(records, 3u);
  ASSERT_EQ((header - 33) % 32, 0u);
  ASSERT_EQ(static_cast<unsigned char>(bytes[header - 1]), 0x0D);

  struct field {
    std::string name;
    char type;
    unsigned width;
  };
  std::vector<field> fields;
  for (size_t at = 32; at + 32 <= header - 1; at += 32) {
    std::string name = bytes.substr(at, 11);
    fields.push_back({name.substr(0, name.find('\0')), bytes[at + 11], static_cast<unsigned char>(bytes[at + 16])});
  }
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0].name, "oper_date");
  EXPECT_EQ(fields[0].type, 'C');
  EXPECT_GE(fields[0].width, 10u);
  EXPECT_EQ(fields[1].name, "cashier_id");
  EXPECT_EQ(fields[2].name, "open_num");  // field names hold at most 10 bytes
  EXPECT_EQ(fields[2].type, 'N');
  EXPECT_EQ(fields[3].name, "other1");
  unsigned sum = 1;  // the deletion flag
  for (const field& f : fields) sum += f.width;
  EXPECT_EQ(record_length, sum);
  ASSERT_GE(bytes.size(), header + records * record_length);

  std::string first = bytes.substr(header, record_length);
  EXPECT_EQ(first[0], ' ');  // not deleted
  EXPECT_EQ(first.substr(1, 10), "2026-12-13");
  EXPECT_EQ(first.substr(11, 6), "收银01");
  std::string count = first.substr(1 + fields[0].width + fields[1].width, fields[2].width);
  EXPECT_EQ(std::atoi(count.c_str()), 12);
}

// stored_text foretells what a text column gives back after a save and an
// import: cut to the column's width between characters, spaces around dropped.
TEST_F(DbaseFile, StoredTextIsWhatTheFileGivesBack) {
  const std::string a38(38, 'a');
  struct {
    const char* why;
    std::string text;
    std::string expected;
  } cases[] = {
      {"fits exactly", a38 + "收", a38 + "收"},
      {"a character over the width is left out whole", a38 + "a收", a38 + "a"},
      {"longer texts are cut", std::string(50, 'L'), std::string(40, 'L')},
      {"spaces around are dropped", "  01 ", "01"},
      {"only spaces", "   ", ""},
      {"tabs stay", "\t01", "\t01"},
  };
  const pb::column_def cashier = pb::datastore("retail_d_opendrawer_number").Definition().columns[1];
  ASSERT_EQ(cashier.width, 40);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(pb::dbase::stored_text(c.text, cashier), c.expected);
    pb::datastore written("retail_d_opendrawer_number");
    written.InsertRow(0);
    written.SetItem(1, "cashier_id", c.text);
    ASSERT_EQ(written.SaveAs(path("s.dbf"), pb::saveas_type::dbase3), 1);
    pb::datastore read("retail_d_opendrawer_number");
    ASSERT_EQ(read.ImportFile(path("s.dbf")), 1);
    EXPECT_EQ(read.GetItemString(1, "cashier_id"), c.expected);
  }
}

TEST_F(DbaseFile, ImportMatchesFieldsByPosition) {
  pb::register_dw_definition({"d_other_names",
                              {{"a", pb::column_kind::text, 10, 0, ""},
                               {"b", pb::column_kind::text, 40, 0, ""},
                               {"c", pb::column_kind::number, 10, 0, ""}}});
  pb::datastore other("d_other_names");
  other.InsertRow(0);
  other.SetItem(1, "a", "2026-01-02");
  other.SetItem(1, "b", "k");
  other.SetItem(1, "c", 5.0);
  ASSERT_EQ(other.SaveAs(path("o.dbf"), pb::saveas_type::dbase3), 1);

  pb::datastore counter("retail_d_opendrawer_number");
  ASSERT_EQ(counter.ImportFile(path("o.dbf")), 1);
  EXPECT_EQ(counter.GetItemString(1, "oper_date"), "2026-01-02");
  EXPECT_EQ(counter.GetItemString(1, "cashier_id"), "k");
  EXPECT_EQ(counter.GetItemDecimal(1, "open_number"), 5.0);
  EXPECT_EQ(counter.GetItemString(1, "other1"), std::nullopt);  // no fourth field in the file
}

TEST_F(DbaseFile, ImportReportsWhatItCouldNotRead) {
  pb::datastore empty_table("retail_d_opendrawer_number");
  ASSERT_EQ(empty_table.SaveAs(path("none.dbf"), pb::saveas_type::dbase3), 1);
  write_all(path("zero.dbf"), "");
  write_all(path("text.dbf"), "oper_date,cashier_id\n2026-12-14,1\n");
  std::string truncated = xov_test::read_text_file(path("none.dbf"));
  write_all(path("cut.dbf"), truncated.substr(0, 40));
  ASSERT_EQ(::mkfifo(path("fifo.dbf").c_str(), 0600), 0);  // never waited for
  fs::create_directory(path("folder.dbf"));
  fs::create_symlink(path("nowhere.dbf"), path("dangling.dbf"));

  struct {
    std::string file;
    int32_t expected;
  } cases[] = {
      {"missing.dbf", pb::import_open_failed}, {"zero.dbf", pb::import_empty_file},
      {"text.dbf", pb::import_bad_input},      {"cut.dbf", pb::import_bad_input},
      {"none.dbf", pb::import_no_rows},        {"list.txt", pb::import_bad_suffix},
      {"fifo.dbf", pb::import_bad_input},      {"folder.dbf", pb::import_bad_input},
      {"dangling.dbf", pb::import_open_failed}, {"none.dbf/x.dbf", pb::import_open_failed},
  };
  for (const auto& c : cases) {
    pb::datastore ds("retail_d_opendrawer_number");
    EXPECT_EQ(ds.ImportFile(path(c.file)), c.expected) << c.file;
    EXPECT_EQ(ds.RowCount(), 0) << c.file;
  }
  pb::datastore unbound;
  EXPECT_EQ(unbound.ImportFile(path("none.dbf")), pb::import_no_dataobject);
}

TEST_F(DbaseFile, FailedSaveLeavesTheOldFileAlone) {
  ASSERT_EQ(two_day_counter().SaveAs(path("c.dbf"), pb::saveas_type::dbase3), 1);
  const std::string before = xov_test::read_text_file(path("c.dbf"));
  pb::datastore smaller("retail_d_opendrawer_number");
  smaller.InsertRow(0);

  // A read-only table is not replaced.
  fs::permissions(path("c.dbf"), fs::perms::owner_read);
  if (access(path("c.dbf").c_str(), W_OK) != 0) {  // skipped where permissions do not bind (root)
    EXPECT_EQ(smaller.SaveAs(path("c.dbf"), pb::saveas_type::dbase3), -1);
    EXPECT_EQ(xov_test::read_text_file(path("c.dbf")), before);
  }
  fs::permissions(path("c.dbf"), fs::perms::owner_read | fs::perms::owner_write);

  // A folder that does not exist: nothing is written anywhere.
  EXPECT_EQ(smaller.SaveAs(path("no/such/c.dbf"), pb::saveas_type::dbase3), -1);
  EXPECT_EQ(entries(), std::vector<std::string>{"c.dbf"});
  EXPECT_EQ(xov_test::read_text_file(path("c.dbf")), before);
}

// A refused write tells why it was refused, also after the folder the
// table was built in is removed. The value each case gives is the writer's
// errno, or 0 when it wrote; one that needs another user runs as nobody in a
// child process.
TEST_F(DbaseFile, RefusedWriteTellsWhy) {
  const std::vector<pb::column_def> columns{{"cashier", pb::column_kind::text, 10, 0, "", 0}};
  const auto error_of_write = [&](const std::string& name) {
    errno = 0;
    return pb::dbase::write_table(name, columns, {}) ? 0 : errno;
  };
  const auto error_as_nobody = [&](const std::string& name) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
      ::_exit(error_of_write(name));
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory(path("closed"));
  fs::permissions(path("closed"), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  ASSERT_EQ(::mkfifo(path("fifo.dbf").c_str(), 0666), 0);
  struct {
    const char* what;
    std::string name;
    int expected;
    bool as_nobody;
  } cases[] = {
      {"a folder that does not exist", path("no/such/c.dbf"), ENOENT, false},
      {"a FIFO at the name", path("fifo.dbf"), EINVAL, false},
      {"a folder the user may not write", path("closed/c.dbf"), EACCES, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.as_nobody && ::geteuid() != 0) {
      std::printf("skipped %s: only root may act as another user\n", c.what);
      continue;
    }
    const int error = c.as_nobody ? error_as_nobody(c.name) : error_of_write(c.name);
    EXPECT_EQ(error, c.expected) << std::strerror(error);
  }
  errno = 0;
  EXPECT_FALSE(pb::dbase::write_table(path("c.dbf"), {}, {}));
  EXPECT_EQ(errno, EINVAL) << "a table without columns";
  errno = 0;
  EXPECT_FALSE(pb::dbase::write_table(path("c.dbf"), {{"cashier", pb::column_kind::text, 0, 0, "", 0}}, {}));
  EXPECT_EQ(errno, EINVAL) << "a field of no width";
  EXPECT_FALSE(fs::exists(path("c.dbf")));
}

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

// The bytes of a written table, as the program has always written them for
// other programs to read: the header with its fixed date (5f 07 1a), the
// record count and lengths and the code page 936 mark (4d); the field
// descriptors and their end (0d); each record after its deletion flag, texts
// padded and cut between characters, numbers right-aligned with fewer
// decimals where only that fits, stars for a null number and for one too
// wide for its field; and the end mark (1a).
TEST_F(DbaseFile, WrittenTableBytesStayAsTheyWere) {
  const std::string cashier = "\xca\xd5\xd2\xf8" "01";  // two two-byte characters and "01"
  struct {
    const char* what;
    std::vector<pb::column_def> columns;
    std::vector<std::vector<pb::item>> records;
    std::string expected;
  } cases[] = {
      {"no row",
       {{"oper_date", pb::column_kind::text, 10, 0, ""}, {"open_number", pb::column_kind::number, 4, 0, "open_num"}},
       {},
       "035f071a0000000061000f0000000000000000000000000000000000004d0000"
       "6f7065725f64617465000043000000000a000000000000000000000000000000"
       "6f70656e5f6e756d0000004e0000000004000000000000000000000000000000"
       "0d"
       "1a"},
      {"texts, numbers and nulls",
       {{"cashier", pb::column_kind::text, 5, 0, ""},
        {"amount", pb::column_kind::number, 6, 2, ""},
        {"rate", pb::column_kind::number, 5, 1, "RATE", 'F'}},
       {{cashier, 12.5, pb::item{}},
        {std::string(), 1234.567, 99999.9},
        {pb::item{}, pb::item{}, -1.25},
        {std::string("x")}},
       "035f071a040000008100110000000000000000000000000000000000004d0000"
       "6361736869657200000000430000000005000000000000000000000000000000"
       "616d6f756e7400000000004e0000000006020000000000000000000000000000"
       "5241544500000000000000460000000005010000000000000000000000000000"
       "0d"
       "20cad5d2f8302031322e35302a2a2a2a2a"
       "202020202020313233342e362a2a2a2a2a"
       "2020202020202a2a2a2a2a2a202d312e32"
       "2078202020202a2a2a2a2a2a2a2a2a2a2a"
       "1a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(pb::dbase::write_table(path("t.dbf"), c.columns, c.records));
    EXPECT_EQ(hex(xov_test::read_text_file(path("t.dbf"))), c.expected);
  }
}

// A till that loses power while it writes the table leaves nothing behind
// but the table: nothing is made in the temporary folder while a table is
// built, so a writer killed at any moment leaves nothing there. The child
// writes the table over and over until it is killed, as soon as anything
// appears in its temporary folder or once it has written a few times.
TEST_F(DbaseFile, KilledWriteLeavesNothingInTheTemporaryFolder) {
  const std::string temporary = path("tmp");
  ASSERT_TRUE(fs::create_directory(temporary));
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0) << std::strerror(errno);
  ASSERT_GE(::inotify_add_watch(watch, temporary.c_str(), IN_CREATE), 0) << std::strerror(errno);
  int written[2];
  ASSERT_EQ(::pipe(written), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("TMPDIR", temporary.c_str(), 1);
    for (;;) {
      if (!two_day_counter().SaveAs(path("c.dbf"), pb::saveas_type::dbase3)) ::_exit(1);
      if (::write(written[1], "w", 1) != 1) ::_exit(2);
    }
  }
  ::close(written[1]);
  pollfd events[] = {{watch, POLLIN, 0}, {written[0], POLLIN, 0}};
  int writes = 0;
  while (writes < 3 && events[0].revents == 0) {
    ASSERT_GT(::poll(events, 2, -1), 0);
    char mark = 0;
    if (events[1].revents != 0 && ::read(written[0], &mark, 1) == 1) ++writes;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(written[0]);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped writing by itself";
  EXPECT_EQ(events[0].revents, 0) << "something was made in the temporary folder";
  ::close(watch);
  EXPECT_TRUE(fs::is_empty(temporary));
  if (writes == 0) return;
  pb::datastore back("retail_d_opendrawer_number");
  EXPECT_EQ(back.ImportFile(path("c.dbf")), 3) << "the table is left whole";
}

// The table is read as the program reads its own files, through the walk
// and under its rule (see resolve_links): in a folder every user may write,
// another user's table or link is not read, nor is another user's link in a
// folder a group shares; our own table there is.
TEST_F(DbaseFile, TableTheWalkRefusesIsNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kOther = 65534;
  ASSERT_EQ(two_day_counter().SaveAs(path("own.dbf"), pb::saveas_type::dbase3), 1);
  fs::create_directory(path("shared"));
  fs::permissions(path("shared"), fs::perms::all | fs::perms::sticky_bit);
  fs::create_directory(path("group"));
  fs::permissions(path("group"), fs::perms::owner_all | fs::perms::group_all);
  fs::copy_file(path("own.dbf"), path("shared/planted.dbf"));
  ASSERT_EQ(::chown(path("shared/planted.dbf").c_str(), kOther, kOther), 0);
  fs::copy_file(path("own.dbf"), path("shared/ours.dbf"));
  for (const char* link : {"shared/link.dbf", "group/link.dbf"}) {
    fs::create_symlink(path("own.dbf"), path(link));
    ASSERT_EQ(::lchown(path(link).c_str(), kOther, kOther), 0);
  }
  struct {
    const char* what;
    std::string name;
    pb::dbase::read_status expected;
  } cases[] = {
      {"another user's table in a folder every user may write", path("shared/planted.dbf"),
       pb::dbase::read_status::unreadable},
      {"another user's link there to our table", path("shared/link.dbf"), pb::dbase::read_status::unreadable},
      {"another user's link to our table in a group's folder", path("group/link.dbf"),
       pb::dbase::read_status::unreadable},
      {"our own table in a folder every user may write", path("shared/ours.dbf"), pb::dbase::read_status::ok},
  };
  const std::vector<pb::column_def> columns = pb::datastore("retail_d_opendrawer_number").Definition().columns;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const pb::dbase::read_result read = pb::dbase::read_table(c.name, columns);
    EXPECT_EQ(read.status, c.expected);
    EXPECT_EQ(read.records.size(), c.expected == pb::dbase::read_status::ok ? 3u : 0u);
  }
}

TEST_F(DbaseFile, SaveKeepsTheFilePermissions) {
  ASSERT_EQ(two_day_counter().SaveAs(path("c.dbf"), pb::saveas_type::dbase3), 1);
  fs::permissions(path("c.dbf"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(two_day_counter().SaveAs(path("c.dbf"), pb::saveas_type::dbase3), 1);
  EXPECT_EQ(fs::status(path("c.dbf")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// In a folder that others may write (a group's shared folder), a name the
// save would write through must not reach another file: links planted at
// every name of this process's former scratch files are left alone, and so
// is the file they point to.
TEST_F(DbaseFile, SaveWritesNothingThroughLinksPlantedInTheFolder) {
  write_all(path("victim"), "precious");
  ASSERT_EQ(two_day_counter().SaveAs(path("c.dbf"), pb::saveas_type::dbase3), 1);
  for (int n = 0; n < 64; ++n) {
    const std::string name = ".c.dbf." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp.dbf";
    fs::create_symlink(path("victim"), path(name));
  }
  ASSERT_EQ(two_day_counter().SaveAs(path("c.dbf"), pb::saveas_type::dbase3), 1);
  EXPECT_EQ(xov_test::read_text_file(path("victim")), "precious");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("c.dbf"))));
  pb::datastore back("retail_d_opendrawer_number");
  EXPECT_EQ(back.ImportFile(path("c.dbf")), 3);
}

// Whoever may write the table's folder may put a FIFO or a device under the
// lock file's name. Only a regular file serves as the lock: anything else
// fails the lock, and a terminal there never becomes the controlling
// terminal of a process that has none (as the tray program has none).
TEST_F(DbaseFile, LockFileThatIsNoRegularFileIsNotUsed) {
  test_pty pty;
  struct {
    const char* what;
    std::function<int(const char*)> make;
  } cases[] = {
      {"a FIFO", [](const char* name) { return ::mkfifo(name, 0600); }},
      // Bound over the name, as a node of it would be.
      {"a terminal",
       [&](const char* name) {
         write_all(name, "");
         return ::mount(pty.slave_path().c_str(), name, nullptr, MS_BIND, nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string lock_file = path("t.dbf.lck");
    fs::remove(lock_file);
    if (c.make(lock_file.c_str()) != 0) {
      std::printf("skipped %s: %s\n", c.what, std::strerror(errno));
      continue;
    }
    // In a session of its own without a terminal: 1 when the lock was
    // taken, 2 when the device became its terminal.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setsid();
      const pb::dbase::table_lock lock(path("t.dbf"), 0);
      const bool has_terminal = ::open("/dev/tty", O_RDONLY | O_NOCTTY) >= 0;
      ::_exit((lock.locked() ? 1 : 0) | (has_terminal ? 2 : 0) | (lock.error() == EINVAL ? 0 : 4));
    }
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, 0);
    ::umount2(lock_file.c_str(), MNT_DETACH);
    ASSERT_EQ(ended, child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: locked, 2: took the terminal, 4: another error";
  }
}

}  // namespace
