#pragma once
// The "tds version" of section [global] of the FreeTDS driver's
// freetds.conf, read the way the installed driver (FreeTDS 1.3) reads its
// files, so that a site's file means the same to this program as to the
// driver's own tools:
// - the files are $FREETDSCONF, $FREETDS/etc/freetds.conf, .freetds.conf in
//   the home folder of the user's passwd entry (not $HOME) and
//   /etc/freetds/freetds.conf; each one that opens is read, in this order,
//   and a later file's [global] stands above an earlier one's (for a server
//   that has no section of its own, as the program names its server by host);
// - a file is read in pieces of at most 255 bytes, each up to a line's end;
// - a piece whose first non-blank byte is ";" or "#" is a comment;
// - a name runs to "=" and a value to ";" or "#"; both lose their leading
//   and trailing blanks, and each run of blanks inside becomes one blank;
//   names are compared in lower case, section names in any case;
// - of several "tds version" lines the later one stands, unless it names no
//   version the driver knows: the driver ignores such a line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

// The files the driver looks at, in its order.
std::vector<std::string> freetds_conf_files();

// The version name that `conf` (the whole text of one file) leaves standing
// in section [global] after `before`: the last known "tds version" there, or
// `before` when it names none.
std::optional<std::string> global_tds_version(std::string_view conf, std::optional<std::string> before);

// The version name the files of freetds_conf_files() leave standing in
// [global], or nullopt when none names one.
std::optional<std::string> freetds_conf_tds_version();

}  // namespace pb
