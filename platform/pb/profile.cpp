#include "platform/pb/profile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "platform/pb/pbstring.h"

namespace pb {
namespace {

struct ini_text {
  std::vector<std::string> lines;  // without line endings
  std::string eol = "\n";
};

std::string trim_blanks(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

bool same_name(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

std::optional<std::string> read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ini_text split_lines(const std::string& content) {
  ini_text ini;
  if (content.find("\r\n") != std::string::npos) ini.eol = "\r\n";
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines.push_back(line);
  }
  return ini;
}

// The name of a "[name]" line, or nullopt for other lines.
std::optional<std::string> section_name(const std::string& line) {
  std::string t = trim_blanks(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return trim_blanks(std::string_view(t).substr(1, close - 1));
}

struct key_line {
  std::string key;
  std::string value;
};

// The key and value of a "key=value" line, or nullopt for other lines.
std::optional<key_line> parse_key_line(const std::string& line) {
  std::string t = trim_blanks(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return key_line{trim_blanks(std::string_view(t).substr(0, eq)), trim_blanks(std::string_view(t).substr(eq + 1))};
}

// Line index range [begin, end) of the body of the first section with the
// given name; nullopt when there is none.
std::optional<std::pair<size_t, size_t>> find_section(const ini_text& ini, const std::string& section) {
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    auto name = section_name(ini.lines[i]);
    if (!name || !same_name(*name, section)) continue;
    size_t end = i + 1;
    while (end < ini.lines.size() && !section_name(ini.lines[end])) ++end;
    return std::make_pair(i + 1, end);
  }
  return std::nullopt;
}

std::optional<size_t> find_key(const ini_text& ini, std::pair<size_t, size_t> body, const std::string& key) {
  for (size_t i = body.first; i < body.second; ++i) {
    auto kv = parse_key_line(ini.lines[i]);
    if (kv && same_name(kv->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> lookup(const std::string& file, const std::string& section, const std::string& key) {
  auto content = read_file(file);
  if (!content) return std::nullopt;
  ini_text ini = split_lines(*content);
  auto body = find_section(ini, section);
  if (!body) return std::nullopt;
  auto at = find_key(ini, *body, key);
  if (!at) return std::nullopt;
  return parse_key_line(ini.lines[*at])->value;
}

// The line after the last non-blank line of the section body.
size_t insertion_point(const ini_text& ini, std::pair<size_t, size_t> body) {
  size_t at = body.second;
  while (at > body.first && trim_blanks(ini.lines[at - 1]).empty()) --at;
  return at;
}

void set_value(ini_text& ini, const std::string& section, const std::string& key, const std::string& value) {
  auto body = find_section(ini, section);
  if (!body) {
    ini.lines.push_back("[" + section + "]");
    ini.lines.push_back(key + "=" + value);
    return;
  }
  if (auto at = find_key(ini, *body, key)) {
    ini.lines[*at] = parse_key_line(ini.lines[*at])->key + "=" + value;
    return;
  }
  auto at = static_cast<std::ptrdiff_t>(insertion_point(ini, *body));
  ini.lines.insert(ini.lines.begin() + at, key + "=" + value);
}

std::string join_lines(const ini_text& ini) {
  std::string out;
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    out += ini.lines[i];
    out += ini.eol;
  }
  return out;
}

// Replaces the file through a temporary beside it, so that a failed write
// never leaves a half-written settings file.
bool write_file(const std::string& file, const std::string& content) {
  std::string temp = file + ".tmp~";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out.flush()) {
      std::remove(temp.c_str());
      return false;
    }
  }
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string ProfileString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& def) {
  return lookup(file, section, key).value_or(def);
}

int32_t ProfileInt(const std::string& file, const std::string& section, const std::string& key, int32_t def) {
  auto value = lookup(file, section, key);
  if (!value || !IsNumber(*value) || value->find('.') != std::string::npos) return def;
  return Long(*value);
}

int32_t SetProfileString(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& value) {
  auto content = read_file(file);
  ini_text ini = split_lines(content.value_or(""));
  set_value(ini, section, key, value);
  return write_file(file, join_lines(ini)) ? 1 : -1;
}

}  // namespace pb
