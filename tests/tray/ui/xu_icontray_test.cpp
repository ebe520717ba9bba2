/*
 * Tests the tray-icon object against fake platform entries. fake_platform hands xu_icontray
 * lambdas for image loading, icon extraction, the module file name, the notify call, the
 * environment query and icon release, and each lambda logs its arguments and answers from small
 * sets of names. The tests read the recorded notify requests, field by field or through u32_at and
 * text_at at byte offsets, to check what the object sends on add, modify, balloon and delete, and
 * what it releases. entries() forces an environment with a notification area, while
 * entries_keeping_environment() lets a test choose one.
 */
#include "tray/ui/xu_icontray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tray/ui/module_file_name.h"

namespace {

// Holds a copy of the record as it was at each call, so later changes by the tray don't alter what
// was recorded.
struct request {
  uint32_t message;
  notifyicondata data;
};

// Entries that answer like a small file system and record every call.
struct fake_platform {
  // Handles follow fixed rules: a load gives 500 plus the image type, extraction from program
  // gives 700 plus the index, extraction from a listed module gives 600 plus the index, and
  // anything else gives 0.
  std::set<std::string> icon_files{"xovreg.ico", "XOVREG.ICO", "APP.CUR", "x.ani"};
  std::set<std::string> modules{"app.exe", "lib.dll", "a"};
  std::string program = "/opt/pos/xovreg";
  pb::environment env;
  int16_t env_result = 1;
  std::vector<std::string> calls;
  std::vector<request> requests;
  std::vector<int32_t> destroyed;

  // Sets an NT 5 environment so the tray reports a notification area.
  icontray_entries entries() {
    env.ostype = pb::OSType::windowsnt;
    env.osmajorrevision = 5;
    return entries_keeping_environment();
  }
  icontray_entries entries_keeping_environment() {
    icontray_entries e;
    e.loadimagea = [this](int32_t hinst, const std::string& name, uint32_t type, int16_t w, int16_t h, uint32_t f) {
      calls.push_back("load " + name + " " + std::to_string(hinst) + "," + std::to_string(type) + "," +
                      std::to_string(w) + "," + std::to_string(h) + "," + std::to_string(f));
      return icon_files.contains(name) ? 500 + static_cast<int32_t>(type) : 0;
    };
    e.extracticona = [this](int32_t hinst, const std::string& file, uint32_t index) {
      calls.push_back("extract " + file + " " + std::to_string(hinst) + "," + std::to_string(index));
      if (file == program) return 700 + static_cast<int32_t>(index);
      return modules.contains(file) ? 600 + static_cast<int32_t>(index) : 0;
    };
    e.getmodulefilenamea = [this](int32_t, std::string& filename, uint32_t size) {
      // Records the buffer size and the length of the string passed in, both 255 in the lookups
      // below.
      calls.push_back("module " + std::to_string(size) + " " + std::to_string(filename.size()));
      return copy_module_file_name(program, filename, size);
    };
    e.shell_notifyicon = [this](uint32_t message, notifyicondata& data) {
      requests.push_back({message, data});
      // Every notify request reports success.
      return 1u;
    };
    e.getenvironment = [this](pb::environment& out) {
      out = env;
      return env_result;
    };
    e.destroyicon = [this](int32_t hicon) {
      destroyed.push_back(hicon);
      return 1;
    };
    return e;
  }
};

struct fake_window : tray_window {
  // A fixed handle, so the record's window field can be compared.
  uint32_t native_handle() const override { return 0x00010010; }
};

uint32_t u32_at(const notifyicondata& data, size_t offset) {
  uint32_t value = 0;
  // memcpy reads the field at any offset without alignment or aliasing concerns.
  std::memcpy(&value, reinterpret_cast<const char*>(&data) + offset, 4);
  return value;
}

std::string text_at(const notifyicondata& data, size_t offset) {
  // Reads up to the first zero byte.
  return std::string(reinterpret_cast<const char*>(&data) + offset);
}

TEST(XuIcontray, FiveArgumentAddFillsTheRecordByteForByte) {
  fake_platform platform;
  fake_window win;
  {
    xu_icontray tray(platform.entries());
    ASSERT_TRUE(tray.trayexists());
    tray.add_icon("xovreg.ico", "提示", &win, "标题", "正文");
    ASSERT_EQ(platform.requests.size(), 1u);
    EXPECT_EQ(platform.requests[0].message, xu_icontray::nim_add);
    const notifyicondata& sent = platform.requests[0].data;
    // Reads the record by raw byte offsets: size, window handle, uid, flags, callback message and
    // icon, then the texts and numbers the five-argument add fills in.
    EXPECT_EQ(u32_at(sent, 0), 488u);
    EXPECT_EQ(u32_at(sent, 4), 0x00010010u);
    EXPECT_EQ(u32_at(sent, 8), 100u);
    EXPECT_EQ(u32_at(sent, 12), 23u);
    EXPECT_EQ(u32_at(sent, 16), 1024u);
    EXPECT_EQ(u32_at(sent, 20), 501u) << "xovreg.ico through LoadImageA as an icon";
    EXPECT_EQ(text_at(sent, 24), "提示");
    EXPECT_EQ(u32_at(sent, 152), 0u);
    EXPECT_EQ(u32_at(sent, 156), 0u);
    EXPECT_EQ(text_at(sent, 160), "正文");
    EXPECT_EQ(u32_at(sent, 416), 15000u);
    EXPECT_EQ(text_at(sent, 420), "标题");
    EXPECT_EQ(u32_at(sent, 484), 1u);
    EXPECT_EQ(tray.window(), &win);
  }
  // Leaving the block destroys the tray, which sends a delete for the same window and uid and
  // releases the last icon.
  ASSERT_EQ(platform.requests.size(), 2u) << "destroying the object removes the icon";
  EXPECT_EQ(platform.requests[1].message, xu_icontray::nim_delete);
  EXPECT_EQ(platform.requests[1].data.hwnd, 0x00010010u);
  EXPECT_EQ(platform.requests[1].data.uid, 100u);
  EXPECT_EQ(platform.destroyed, std::vector<int32_t>{501}) << "the icon shown last is released at the end";
}

TEST(XuIcontray, EachOperationSendsOnlyItsOwnFlagsAndKeepsTheRest) {
  fake_platform platform;
  fake_window win;
  xu_icontray tray(platform.entries());

  tray.add_icon("xovreg.ico", "tip", &win);
  tray.show_balloontip("title", "text");
  tray.modify_tip("tip 2");
  tray.modify_icon("app.exe,1");
  tray.del_icon();

  struct expected {
    uint32_t message;
    uint32_t flags;
    const char* tip;
    const char* info;
    const char* title;
    uint32_t timeout;
    uint32_t kind;
    uint32_t hicon;
  };
  // Each row is the record sent by one call, in order: its message, the flags of that call alone,
  // and the fields carried over from before.
  const expected steps[] = {
      {0, 7, "tip", "", "", 0, 0, 501},
      {1, 23, "tip", "text", "title", 0, 0, 501},  // no time-out nor kind without the five-argument add
      {1, 4, "tip 2", "text", "title", 0, 0, 501},
      {1, 2, "tip 2", "text", "title", 0, 0, 601},
      {2, 2, "tip 2", "text", "title", 0, 0, 601},  // removal with the record as it was left
  };
  ASSERT_EQ(platform.requests.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i) {
    const notifyicondata& d = platform.requests[i].data;
    SCOPED_TRACE(i);
    EXPECT_EQ(platform.requests[i].message, steps[i].message);
    EXPECT_EQ(d.uflags, steps[i].flags);
    EXPECT_EQ(ansi_text(d.sztip), steps[i].tip);
    EXPECT_EQ(ansi_text(d.szinfo), steps[i].info);
    EXPECT_EQ(ansi_text(d.szinfotitle), steps[i].title);
    EXPECT_EQ(d.utimeoutorversion, steps[i].timeout);
    EXPECT_EQ(d.dwinfoflags, steps[i].kind);
    EXPECT_EQ(d.hicon, steps[i].hicon);
    EXPECT_EQ(d.cbsize, 488u);
  }
  // modify_icon released 501 when it put 601 in its place. 601 is still held because the tray is
  // alive.
  EXPECT_EQ(platform.destroyed, std::vector<int32_t>{501}) << "the replaced icon is released";
  EXPECT_EQ(tray.notifyicondata().hicon, 601u);
}

TEST(XuIcontray, RepeatedAddSendsAnotherAddWithTheNewTexts) {
  fake_platform platform;
  fake_window win;
  xu_icontray tray(platform.entries());
  tray.add_icon("xovreg.ico", "one", &win, "t1", "b1");
  // The second add extracts app.exe's icon 2, handle 602, and carries the new texts.
  tray.add_icon("app.exe,2", "two", &win, "t2", "b2");
  ASSERT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(platform.requests[1].message, xu_icontray::nim_add);
  EXPECT_EQ(ansi_text(platform.requests[1].data.sztip), "two");
  EXPECT_EQ(ansi_text(platform.requests[1].data.szinfo), "b2");
  EXPECT_EQ(platform.requests[1].data.hicon, 602u);
}

TEST(XuIcontray, TextsAreCutToTheFieldWithoutSplittingACharacter) {
  struct cut {
    std::string text;
    size_t kept;
  };
  const std::string a127(127, 'a');
  // Each case pairs a tip with how many of its leading bytes are kept. At most 127 fit.
  const cut tips[] = {
      {a127, 127},
      {a127 + "b", 127},
      {std::string(126, 'a') + "中", 126},  // the double-byte character would need bytes 127 and 128
      {std::string(125, 'a') + "中", 127},
  };
  fake_platform platform;
  fake_window win;
  xu_icontray tray(platform.entries());
  for (const cut& c : tips) {
    tray.modify_tip(c.text);
    EXPECT_EQ(ansi_text(tray.notifyicondata().sztip), c.text.substr(0, c.kept)) << c.text.size();
  }
  // The balloon text keeps 255 bytes and its title 63.
  tray.show_balloontip(std::string(70, 't'), std::string(300, 'i'));
  EXPECT_EQ(ansi_text(tray.notifyicondata().szinfo).size(), 255u);
  EXPECT_EQ(ansi_text(tray.notifyicondata().szinfotitle).size(), 63u);
  tray.show_balloontip(std::string(62, 'x') + "中", "短");
  EXPECT_EQ(ansi_text(tray.notifyicondata().szinfotitle), std::string(62, 'x')) << "63 bytes would split the last";
  tray.modify_tip("短");
  EXPECT_EQ(ansi_text(tray.notifyicondata().sztip), "短") << "a shorter text leaves no bytes of a longer one";
}

TEST(XuIcontray, IconNamesChooseTheEntryAndTheIndex) {
  struct lookup {
    std::string name;
    std::vector<std::string> calls;
    int32_t handle;
    std::string name_after;
  };
  // The fallback looks up the module name, then extracts icon 0 from the program, giving 700.
  const std::vector<std::string> own_icon = {"module 255 255", "extract /opt/pos/xovreg 0,0"};
  auto with_own = [&](std::vector<std::string> first) {
    first.insert(first.end(), own_icon.begin(), own_icon.end());
    return first;
  };
  // The first comma splits file from index, and a non-numeric index counts as 0. Icon names load
  // as type 1, cursor and animation names as type 2. A failed load or extraction, or an empty
  // name, falls back to the program's icon, and the name is cut to its file part.
  const lookup cases[] = {
      {"app.exe,2", {"extract app.exe 0,2"}, 602, "app.exe"},
      {"lib.dll,abc", {"extract lib.dll 0,0"}, 600, "lib.dll"},
      {"a,b,3", {"extract a 0,0"}, 600, "a"},
      {",3", with_own({"extract  0,3"}), 700, ""},
      {"XOVREG.ICO", {"load XOVREG.ICO 0,1,0,0,80"}, 501, "XOVREG.ICO"},
      {"APP.CUR", {"load APP.CUR 0,2,0,0,80"}, 502, "APP.CUR"},
      {"x.ani", {"load x.ani 0,2,0,0,80"}, 502, "x.ani"},
      {"missing.ico", with_own({"load missing.ico 0,1,0,0,80"}), 700, "missing.ico"},
      {"nothing.exe", with_own({"extract nothing.exe 0,0"}), 700, "nothing.exe"},
      {"", own_icon, 700, ""},
  };
  for (const lookup& c : cases) {
    fake_platform platform;
    xu_icontray tray(platform.entries());
    std::string name = c.name;
    EXPECT_EQ(tray.ufp_get_hicon(name), c.handle) << c.name;
    EXPECT_EQ(platform.calls, c.calls) << c.name;
    EXPECT_EQ(name, c.name_after) << c.name;
  }
}

// The program's own file holds the fallback icon; a path too long for the
// buffer comes back cut, and the cut name, which may well be another file,
// is not opened.
TEST(XuIcontray, AProgramPathCutToTheBufferIsNotOpened) {
  fake_platform platform;
  // The path is 312 characters, longer than the 255-byte buffer.
  platform.program = "/opt/" + std::string(300, 'p') + "/xovreg";
  // Makes the cut name extractable, so a handle of 600 would show that it had been opened.
  platform.modules.insert(platform.program.substr(0, 254));
  xu_icontray tray(platform.entries());
  std::string name = "missing.ico";
  EXPECT_EQ(tray.ufp_get_hicon(name), 0);
  // The load fails, the module name comes back cut, and no extraction follows, so the result is 0.
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"load missing.ico 0,1,0,0,80", "module 255 255"}));
}

TEST(XuIcontray, WithoutANotificationAreaTheObjectIsInert) {
  struct environment_case {
    const char* why;
    int16_t result;
    pb::OSType type;
    int16_t major;
    bool tray;
  };
  // NT 4, NT 5 and Windows 4 report a tray. NT 3, Solaris and a failed query do not.
  const environment_case cases[] = {
      {"NT 4", 1, pb::OSType::windowsnt, 4, true},
      {"Windows 95", 1, pb::OSType::windows, 4, true},
      {"NT 3.51", 1, pb::OSType::windowsnt, 3, false},
      {"Solaris", 1, pb::OSType::sol2, 9, false},
      {"failed query", -1, pb::OSType::windowsnt, 5, false},
  };
  for (const environment_case& c : cases) {
    fake_platform platform;
    platform.env.ostype = c.type;
    platform.env.osmajorrevision = c.major;
    platform.env_result = c.result;
    fake_window win;
    {
      // Keeps the case's own environment instead of the NT 5 one.
      xu_icontray tray(platform.entries_keeping_environment());
      EXPECT_EQ(tray.trayexists(), c.tray) << c.why;
      // continue leaves the inner block, destroying the tray, and skips the request check below.
      if (c.tray) continue;
      tray.add_icon("xovreg.ico", "tip", &win, "t", "b");
      tray.add_icon("xovreg.ico", "tip", &win);
      tray.modify_icon("xovreg.ico");
      tray.modify_tip("tip");
      tray.show_balloontip("t", "b");
      tray.del_icon();
      EXPECT_EQ(tray.window(), nullptr) << c.why;
      // The record stays all zero through every operation.
      const notifyicondata zero{};
      const notifyicondata now = tray.notifyicondata();
      EXPECT_EQ(std::memcmp(&now, &zero, sizeof zero), 0) << c.why;
      std::string name = "app.exe,2";
      EXPECT_EQ(tray.ufp_get_hicon(name), 602) << "the icon lookup still works";
    }
    // Checked after the tray is destroyed, so it also covers anything its destructor might send.
    EXPECT_TRUE(c.tray || platform.requests.empty()) << c.why;
  }
}

}  // namespace
