// The files in memory that tables are built and read in behave as shapelib's
// own files on disk do, also when a read, a seek or a write goes past an end.
#include <gtest/gtest.h>
#include <shapefil.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/pb/dbase_memory_file.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;

namespace {

// What each step of a run of file operations gave: return values, and the
// bytes that reads filled in.
using steps = std::vector<std::string>;

// Writes, reads and seeks through `hooks`, on the files `name` gives for a
// leaf, as shapelib does and beyond: past the end, before the start, and
// through a handle opened for reading only.
steps run_file_operations(SAHooks& hooks, const std::function<std::string(const char*)>& name) {
  steps done;
  const auto note = [&](auto value) { done.push_back(std::to_string(value)); };
  const auto read = [&](SAOffset size, SAOffset count, SAFile file) {
    std::string buffer(size * count, '.');
    note(hooks.FRead(buffer.data(), size, count, file));
    done.push_back(buffer);
  };
  const auto minus = [](long offset) { return static_cast<SAOffset>(offset); };
  char abc[] = "abc";
  char xy[] = "xy";
  char z[] = "Z";

  done.push_back(hooks.FOpen(name("t.dbf").c_str(), "rb") == nullptr ? "missing" : "opened");
  SAFile file = hooks.FOpen(name("t.dbf").c_str(), "wb");
  if (file == nullptr) return {"cannot make a file"};
  note(hooks.FWrite(abc, 1, 3, file));
  note(hooks.FSeek(file, 10, SEEK_SET));  // past the end: the gap reads as zeros
  note(hooks.FWrite(xy, 2, 1, file));
  note(hooks.FTell(file));
  note(hooks.FClose(file));

  file = hooks.FOpen(name("t.dbf").c_str(), "rb");
  read(4, 2, file);
  read(5, 1, file);  // only part of an item is left
  note(hooks.FTell(file));
  read(1, 1, file);  // at the end
  note(hooks.FSeek(file, minus(-3), SEEK_CUR));
  read(1, 2, file);
  note(hooks.FSeek(file, minus(-20), SEEK_END) != 0);  // before the start
  note(hooks.FTell(file));
  note(hooks.FSeek(file, 1000, SEEK_SET));
  read(2, 1, file);  // far past the end
  note(hooks.FTell(file));
  note(hooks.FSeek(file, 0, SEEK_SET));
  note(hooks.FWrite(z, 1, 1, file));  // opened for reading only
  note(hooks.FClose(file));

  file = hooks.FOpen(name("t.dbf").c_str(), "rb+");
  note(hooks.FSeek(file, 1, SEEK_SET));
  note(hooks.FWrite(z, 1, 1, file));
  note(hooks.FSeek(file, 0, SEEK_END));
  note(hooks.FTell(file));
  note(hooks.FClose(file));

  file = hooks.FOpen(name("t.cpg").c_str(), "w");
  note(hooks.FWrite(abc, 3, 1, file));
  note(hooks.FClose(file));
  file = hooks.FOpen(name("t.cpg").c_str(), "w");  // made empty again
  note(hooks.FClose(file));
  file = hooks.FOpen(name("t.cpg").c_str(), "r");
  read(1, 1, file);
  note(hooks.FClose(file));
  note(hooks.Remove(name("t.cpg").c_str()));
  note(hooks.Remove(name("t.cpg").c_str()) != 0);
  done.push_back(hooks.FOpen(name("t.cpg").c_str(), "r") == nullptr ? "missing" : "opened");
  return done;
}

TEST(DbaseMemoryFile, ActsAsAFileOnDisk) {
  std::string pattern = (fs::temp_directory_path() / "xov_dbase_memory_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  SAHooks disk_hooks{};
  SASetupDefaultHooks(&disk_hooks);
  const steps on_disk =
      run_file_operations(disk_hooks, [&](const char* leaf) { return (dir / leaf).string(); });
  const std::string disk_bytes = xov_test::read_text_file(dir / "t.dbf");
  fs::remove_all(dir);

  pb::dbase::memory_folder folder;
  SAHooks memory_hooks = pb::dbase::memory_hooks();
  const steps in_memory = run_file_operations(memory_hooks, [&](const char* leaf) { return folder.path(leaf); });
  EXPECT_EQ(in_memory, on_disk);
  EXPECT_EQ(folder.bytes("t.dbf"), disk_bytes);
  EXPECT_EQ(disk_bytes, std::string("aZc\0\0\0\0\0\0\0xy", 12));
}

// Only a memory folder's files open, and only while the folder lasts: no
// name reaches a file on disk, and no folder sees another's files.
TEST(DbaseMemoryFile, OpensNothingOutsideItsFolders) {
  SAHooks hooks = pb::dbase::memory_hooks();
  const std::string on_disk = (fs::temp_directory_path() / ("xov_dbase_memory_" + std::to_string(::getpid()))).string();
  std::string kept_name;
  {
    pb::dbase::memory_folder folder;
    pb::dbase::memory_folder other;
    folder.put("t.dbf", "bytes");
    EXPECT_NE(folder.path("t.dbf"), other.path("t.dbf"));
    EXPECT_EQ(other.bytes("t.dbf"), std::nullopt);
    EXPECT_EQ(hooks.FOpen(other.path("t.dbf").c_str(), "rb"), nullptr);
    kept_name = folder.path("t.dbf");
  }
  EXPECT_EQ(hooks.FOpen(kept_name.c_str(), "rb"), nullptr) << "a file outlived its folder";
  EXPECT_EQ(hooks.FOpen(kept_name.c_str(), "wb"), nullptr) << "a file was made in a folder that is gone";
  EXPECT_EQ(hooks.FOpen(on_disk.c_str(), "wb"), nullptr);
  EXPECT_FALSE(fs::exists(on_disk));
}

}  // namespace
