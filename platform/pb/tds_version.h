#pragma once
// The TDS protocol version that every SQL Server login asks the FreeTDS
// driver for. Left to itself the driver tries "auto": 7.4 first and, when
// that gets no answer in time, 5.0, the protocol of another kind of server,
// whose login waits for as long as the server holds the connection, whatever
// login time-out is set. Asking for a 7.x version keeps the driver to SQL
// Server's protocol, whose login ends at the time-out.
//
// A DSN-less login (SERVER=…) makes the driver read no freetds.conf, so the
// version comes from the connection string's TDS_Version unless the TDSVER
// environment variable is set: the driver puts that above the connection
// string. A site picks another 7.x version in either of the places FreeTDS
// users set it: the "tds version" of its freetds.conf, in section [global] or
// the server's own (freetds_conf.h), which the connection string then asks
// for, or TDSVER.
// A TDSVER whose login to a server that never answers would never end is
// refused; any other TDSVER is left to the driver, which ignores a name it
// does not know. A freetds.conf that names no 7.x version ("auto", "5.0")
// leaves the connection string at 7.4.
#include <optional>
#include <string>
#include <string_view>

namespace pb {

// The connection string's TDS_Version when the site's freetds.conf names no
// 7.x version.
inline constexpr const char* kTdsVersion = "7.4";

// Whether the installed driver (FreeTDS 1.3) knows `name` as a TDS version:
// "0", "auto", "4.2", "50", "5.0", "70" and "7.0" to "7.4", spelt exactly so.
bool is_driver_tds_version_name(std::string_view name);

// The version the connection string for a login to `server` (its host,
// perhaps with "\instance") asks for: the version the site's freetds.conf
// gives that server when the driver takes it as a 7.x version (written "7.0"
// to "7.4"), else kTdsVersion.
std::string requested_tds_version(std::string_view server);

// When TDSVER names a version whose login to a server that never answers
// would never end ("0" and "auto", which fall back to 5.0, and "50" and
// "5.0"), the failure text of the login not attempted: the value, what it
// does and what to do. Nullopt for any other value or none.
std::optional<std::string> tdsver_refusal();

}  // namespace pb
