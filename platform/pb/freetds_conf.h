#pragma once
// The "tds version" that the FreeTDS driver's freetds.conf gives a server,
// read the way the installed driver (FreeTDS 1.3) reads its files, so that a
// site's file means the same to this program as to the driver's own tools
// (such as `tsql -S host`):
// - the files are $FREETDSCONF, $FREETDS/etc/freetds.conf, .freetds.conf in
//   the home folder of the user's passwd entry (not $HOME) and
//   /etc/freetds/freetds.conf; those that open are read in this order, each
//   one's [global] first and then the server's own section ([host], in any
//   case), until a file has that section: a later file's [global] stands
//   above an earlier one's, and the server's section above them all. For
//   "host\instance" without a section of its own, the files are read again
//   for "host";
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

struct section_reading {
  std::optional<std::string> version;  // the version name left standing
  bool found = false;                  // whether the text has the section
};

// The version name that `conf` (the whole text of one file) leaves standing
// after `before` in section `section`: the last known "tds version" there.
section_reading section_tds_version(std::string_view conf, std::string_view section,
                                   std::optional<std::string> before);

// The same for section [global].
std::optional<std::string> global_tds_version(std::string_view conf, std::optional<std::string> before);

// The version name the files of freetds_conf_files() give a login to
// `server` (a host name, perhaps with "\instance"), or nullopt when none
// names one.
std::optional<std::string> freetds_conf_tds_version(std::string_view server);

}  // namespace pb
