#include "platform/pb/freetds_conf.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/pb/read_file.h"
#include "platform/pb/tds_version.h"
#include "platform/pb/user_account.h"

namespace pb {
namespace {

// The driver reads a file with a buffer of 256 bytes, so a longer line
// reaches it as several pieces.
constexpr std::size_t kLongestPiece = 255;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_in_any_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

// The piece's bytes up to `stop` (exclusive), each run of blanks as one
// blank, without blanks at either end; `at` moves past them.
std::string collapsed_up_to(std::string_view piece, std::size_t& at, std::string_view stops, bool lower) {
  std::string text;
  bool after_blank = false;
  for (; at < piece.size() && stops.find(piece[at]) == std::string_view::npos; ++at) {
    const char c = piece[at];
    if (is_blank(c)) {
      after_blank = true;
      continue;
    }
    if (after_blank && !text.empty()) text += ' ';
    after_blank = false;
    text += lower ? ascii_lower(c) : c;
  }
  return text;
}

struct conf_line {
  std::string name;
  std::string value;
};

// A piece as the driver takes it, or nullopt for a comment or a piece
// without a name.
std::optional<conf_line> parse_piece(std::string_view piece) {
  piece = piece.substr(0, piece.find('\0'));
  std::size_t at = 0;
  while (at < piece.size() && is_blank(piece[at])) ++at;
  if (at == piece.size() || piece[at] == ';' || piece[at] == '#') return std::nullopt;
  conf_line line;
  line.name = collapsed_up_to(piece, at, "=", true);
  if (line.name.empty()) return std::nullopt;
  if (at < piece.size()) ++at;
  line.value = collapsed_up_to(piece, at, ";#", false);
  return line;
}

// The section a "[name]" line opens, or nullopt for any other line.
std::optional<std::string_view> section_name(const std::string& name) {
  if (name.empty() || name.front() != '[') return std::nullopt;
  std::string_view inside(name);
  inside.remove_prefix(1);
  return inside.substr(0, inside.find(']'));
}

// The next piece of `conf` from `at`, as the driver's reads cut it.
std::string_view next_piece(std::string_view conf, std::size_t& at) {
  const std::size_t end_of_line = conf.find('\n', at);
  std::size_t length = end_of_line == std::string_view::npos ? conf.size() - at : end_of_line - at + 1;
  if (length > kLongestPiece) length = kLongestPiece;
  const std::string_view piece = conf.substr(at, length);
  at += length;
  return piece;
}

}  // namespace

std::vector<std::string> freetds_conf_files() {
  std::vector<std::string> files;
  if (const char* named = std::getenv("FREETDSCONF")) files.emplace_back(named);
  if (const char* freetds = std::getenv("FREETDS")) files.push_back(std::string(freetds) + "/etc/freetds.conf");
  const std::optional<user_account> user = find_user_account(::getuid());
  if (user && !user->home.empty()) files.push_back(user->home + "/.freetds.conf");
  files.emplace_back("/etc/freetds/freetds.conf");
  return files;
}

namespace {

// One pass of the driver over its files for `server`: each file's [global],
// then the server's section, until a file has that section.
section_reading read_files_for(std::string_view server, std::optional<std::string> before) {
  section_reading reading{std::move(before), false};
  for (const std::string& file : freetds_conf_files()) {
    const std::optional<std::string> conf = file.empty() ? std::nullopt : read_named_file(file);
    if (!conf) continue;
    reading.version = global_tds_version(*conf, std::move(reading.version));
    if (server.empty()) continue;
    reading = section_tds_version(*conf, server, std::move(reading.version));
    if (reading.found) return reading;
  }
  return reading;
}

}  // namespace

section_reading section_tds_version(std::string_view conf, std::string_view section,
                                   std::optional<std::string> before) {
  section_reading reading{std::move(before), false};
  bool inside = false;
  for (std::size_t at = 0; at < conf.size();) {
    const std::optional<conf_line> line = parse_piece(next_piece(conf, at));
    if (!line) continue;
    if (const std::optional<std::string_view> name = section_name(line->name)) {
      inside = equal_in_any_case(*name, section);
      reading.found = reading.found || inside;
    } else if (inside && line->name == "tds version" && is_driver_tds_version_name(line->value)) {
      reading.version = line->value;
    }
  }
  return reading;
}

std::optional<std::string> global_tds_version(std::string_view conf, std::optional<std::string> before) {
  return section_tds_version(conf, "global", std::move(before)).version;
}

std::optional<std::string> freetds_conf_tds_version(std::string_view server) {
  section_reading reading = read_files_for(server, std::nullopt);
  if (reading.found) return reading.version;
  const std::size_t backslash = server.find('\\');
  if (backslash == std::string_view::npos || backslash == 0) return reading.version;
  return read_files_for(server.substr(0, backslash), reading.version).version;
}

}  // namespace pb
