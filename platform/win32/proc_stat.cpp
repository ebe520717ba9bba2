#include "platform/win32/proc_stat.h"

#include <filesystem>
#include <sstream>

#include "platform/pb/read_file.h"

namespace win32 {
namespace {

bool is_ended_state(char state) { return state == 'Z' || state == 'X'; }

// The command name in parentheses may hold blanks, ')' and line breaks, so
// the fields are counted from after the last ')'.
std::optional<proc_stat> parse_stat(const std::string& text) {
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  proc_stat out;
  long parent = 0;
  if (!(fields >> out.state >> parent)) return std::nullopt;
  std::string skipped;
  for (int field = 2; field < 17; ++field) fields >> skipped;  // process group .. nice
  long threads = 0;
  fields >> threads;
  out.parent_id = static_cast<uint32_t>(parent);
  out.threads = static_cast<uint32_t>(threads);
  return out;
}

}  // namespace

// A process that ends between the open and the read of its file fails the
// read ("No such process"): it then has no state to give.
std::optional<proc_stat> read_proc_stat(const std::string& dir) {
  const std::optional<std::string> text = pb::read_named_file(dir + "/stat");
  if (!text) return std::nullopt;
  return parse_stat(*text);
}

bool process_has_ended(const std::string& dir, const proc_stat& leader) {
  if (!is_ended_state(leader.state)) return false;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir + "/task", ec), end; !ec && it != end; it.increment(ec)) {
    const auto thread = read_proc_stat(it->path().string());
    if (thread && !is_ended_state(thread->state)) return false;
  }
  return true;
}

}  // namespace win32
