#pragma once
// INI settings files, read and written the way the program's settings file
// expects: section and key names match without regard to case (Latin letters
// only); the default comes back when the file, the section or the key is
// missing; a key present with an empty value gives the empty text; values are
// bytes (code page 936 passes unchanged), with the spaces around them dropped
// and then one pair of matching single or double quotes around the whole
// value. A UTF-8 byte-order mark at the start of the file is skipped (and
// kept on write).
// Writing keeps every other line and comment, keeps the file's line ending
// (CRLF or LF) and adds the section or key when it is missing.
// Reads see every change of the file: a file's lines are kept between reads
// only while its identity, size and change times stay the same.
#include <cstdint>
#include <string>

namespace pb {

std::string ProfileString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& def);
// The value as an integer; the default when the file, section or key is
// missing or the value is not a whole number.
int32_t ProfileInt(const std::string& file, const std::string& section, const std::string& key, int32_t def);
// 1 when written; -1 when the file cannot be written, or exists but cannot
// be read (it is then left as it is); errno then tells why. A name that is a
// symbolic link is written through to its target (see replace_file).
int32_t SetProfileString(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& value);

}  // namespace pb
