/*
 * Prepares each receipt test with a fresh recorder, a settings file of its own and an n_func
 * loaded with an IBM 4614 printer on COM1 and a 42-column line, installed as gfunc beside an
 * nvo_external_func as gefunc. TearDown clears both globals before dropping the recorder and file.
 * port_calls groups the recorded writes into sessions begun by successful opens, and buffer_rows
 * reads the print buffer's print_string column.
 */
#include "tests/pos/print/receipt_fixture.h"

#include "decl/globals.h"
#include "platform/pb/profile.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace print_test {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string sp(size_t n) { return std::string(n, ' '); }

void receipt_fixture::SetUp() {
  // A one-letter literal assigned to a std::string draws a false -Wrestrict
  // warning from GCC 12 at -O3; a std::string literal ("1"s) does not.
  using namespace std::string_literals;
  recorder = std::make_unique<win32::port_recorder>();
  // The counter and the process id together give every test its own file name, both within one
  // process and across processes.
  static int serial = 0;
  settings_file = (std::filesystem::current_path() /
                   ("receipt_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".ini"))
                      .string();
  std::filesystem::remove(settings_file);
  func.initfile = settings_file;
  func.gs_printertype = "IBM 4614(SureOne)系列";
  func.gs_printer = "COM1";
  func.gi_prt_len = 42;
  func.gs_cut = "1"s;
  func.gs_hz = "1"s;
  func.gs_header_large = "1"s;
  func.gs_prt_option = "1000";
  func.gds_printfile = std::make_unique<pb::datastore>("retail_d_printstring");
  gfunc = &func;
  gefunc = &ext;
}

void receipt_fixture::TearDown() {
  gfunc = nullptr;
  gefunc = nullptr;
  recorder.reset();
  std::filesystem::remove(settings_file);
}

void receipt_fixture::set_pos_key(const std::string& key, const std::string& value) {
  ASSERT_EQ(pb::SetProfileString(settings_file, "pos", key, value), 1);
}

std::vector<std::string> receipt_fixture::port_calls() const {
  std::vector<std::string> calls;
  for (const auto& event : recorder->events()) {
    // A failed open (handle -1) starts no session, and writes before the first successful open are
    // dropped; close events are not looked at, so a session runs until the next successful open.
    if (event.what == win32::port_event::kind::open && event.handle != -1) calls.emplace_back();
    if (event.what == win32::port_event::kind::write && !calls.empty()) calls.back() += event.bytes;
  }
  return calls;
}

std::vector<std::optional<std::string>> receipt_fixture::buffer_rows() const {
  std::vector<std::optional<std::string>> rows;
  // Datastore rows are numbered from 1 through RowCount.
  for (int32_t i = 1; i <= func.gds_printfile->RowCount(); ++i) {
    rows.push_back(func.gds_printfile->GetItemString(i, "print_string"));
  }
  return rows;
}

}  // namespace print_test
