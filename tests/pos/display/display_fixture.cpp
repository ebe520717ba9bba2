/*
 * Runs the display fixture's life cycle and supplies its shared helpers. SetUp gives each test a
 * fresh port recorder and scripted message boxes, plus a settings file named after the process id
 * and a running count. It then points gfunc and gefunc at the fixture's func and ext. TearDown
 * clears those globals before it releases the recorder and boxes and deletes the file.
 */
#include "tests/pos/display/display_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "decl/globals.h"
#include "platform/pb/profile.h"

namespace display_test {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::vector<win32::port_event> renumbered(std::vector<win32::port_event> events) {
  using win32::port_event;
  std::vector<win32::HANDLE> seen;
  for (port_event& e : events) {
    if (e.what == port_event::kind::pause || e.what == port_event::kind::call) continue;
    if (e.handle == win32::INVALID_HANDLE_VALUE) continue;
    auto it = std::find(seen.begin(), seen.end(), e.handle);
    if (it == seen.end()) it = seen.insert(seen.end(), e.handle);
    // Handles take their 1-based position of first appearance, so handles 44, 48, 44 become 1, 2,
    // 1.
    e.handle = static_cast<win32::HANDLE>(it - seen.begin() + 1);
  }
  return events;
}

void display_fixture::SetUp() {
  recorder = std::make_unique<win32::port_recorder>();
  boxes = std::make_unique<pb::scripted_message_boxes>();
  static int serial = 0;
  settings_file = (std::filesystem::current_path() /
                   ("display_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".ini"))
                      .string();
  // Any file already at the path is removed, so each test starts with no settings.
  std::filesystem::remove(settings_file);
  func.initfile = settings_file;
  func.gs_custdisp = "COM1";
  gfunc = &func;
  gefunc = &ext;
}

void display_fixture::TearDown() {
  gfunc = nullptr;
  gefunc = nullptr;
  boxes.reset();
  recorder.reset();
  std::filesystem::remove(settings_file);
}

void display_fixture::set_key(const std::string& section, const std::string& key, const std::string& value) {
  // A failed ASSERT here returns only from set_key, so the calling test keeps running after a
  // failed write.
  ASSERT_EQ(pb::SetProfileString(settings_file, section, key, value), 1);
}

std::vector<std::string> display_fixture::box_texts() const {
  std::vector<std::string> texts;
  for (const auto& request : boxes->shown()) texts.push_back(request.text);
  return texts;
}

}  // namespace display_test
