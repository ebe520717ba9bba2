// Settings files: any file content is read without harm, and a key written
// with a plain value reads back as written while another key keeps its value.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/pb/pbstring.h"
#include "platform/pb/profile.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Bytes below 0x20 and DEL.
bool has_control_byte(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// One path per process, built on first use and reused by every input.
const std::string& scratch_file() {
  static const std::string path = "/tmp/xov_fuzz_profile_" + std::to_string(::getpid()) + ".ini";
  return path;
}

bool is_plain_name(const std::string& name) {
  // A name qualifies only if it is non-empty, has no edge spaces or control bytes, and contains
  // none of [ ] = ; or either quote.
  if (name.empty() || name.front() == ' ' || name.back() == ' ' || has_control_byte(name)) return false;
  return name.find_first_of("[]=;\"'") == std::string::npos;
}

bool is_plain_value(const std::string& value) {
  // A value may be empty, but may not have edge spaces, control bytes or quotes.
  if (!value.empty() && (value.front() == ' ' || value.back() == ' ')) return false;
  return !has_control_byte(value) && value.find_first_of("\"'") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split(fuzz::as_text(data, size), '\x01', 5);
  const std::string& content = parts[0];
  const std::string& section = parts[1];
  const std::string& key = parts[2];
  const std::string& value = parts[3];
  const std::string& other_key = parts[4];
  {
    std::ofstream out(scratch_file(), std::ios::binary | std::ios::trunc);
    out << content;
  }
  // Reads on arbitrary content are only required to end; their results are ignored.
  pb::ProfileString(scratch_file(), section, key, "default");
  pb::ProfileInt(scratch_file(), section, key, -7);
  // Taken before the write, so the check below can show that the write left this key alone.
  const std::string other_before = pb::ProfileString(scratch_file(), section, other_key, "default");

  if (is_plain_name(section) && is_plain_name(key) && is_plain_value(value) && is_plain_name(other_key) &&
      pb::Lower(key) != pb::Lower(other_key)) {
    fuzz::check(pb::SetProfileString(scratch_file(), section, key, value) == 1, "plain key written");
    fuzz::check(pb::ProfileString(scratch_file(), section, key, "default") == value, "value reads back");
    fuzz::check(pb::ProfileString(scratch_file(), section, other_key, "default") == other_before,
                "other key unchanged");
  }
  std::remove(scratch_file().c_str());
  return 0;
}
