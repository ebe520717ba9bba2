#pragma once
// The TDS protocol version that every SQL Server login asks the FreeTDS
// driver for. Left to itself the driver tries "auto": 7.4 first and, when
// that gets no answer in time, the 5.0 protocol of another server family,
// whose login waits for as long as the server holds the connection,
// whatever login time-out is set. Asking for a 7.x version keeps the driver
// to the SQL Server protocol, whose login ends at the time-out.
//
// A DSN-less login (SERVER=…) makes the driver read no freetds.conf, so the
// version comes from the connection string's TDS_Version unless the TDSVER
// environment variable is set: the driver puts that above the connection
// string. A site picks another 7.x version in either of the places FreeTDS
// users set it: the "tds version" of section [global] of its freetds.conf,
// which the connection string then asks for, or TDSVER. A TDSVER that names
// anything else would bring the endless login back, so such a login is not
// attempted; a freetds.conf that names anything else ("auto", "5.0") leaves
// the connection string at 7.4.
#include <optional>
#include <string>

namespace pb {

// The connection string's TDS_Version when the site's freetds.conf names no
// 7.x version.
inline constexpr const char* kTdsVersion = "7.4";

// The version the connection string asks for: the "tds version" of section
// [global] of the first freetds.conf found as FreeTDS looks for it
// ($FREETDSCONF, ~/.freetds.conf, /etc/freetds/freetds.conf) when it names
// a 7.x version ("7.0" to "7.4"), else kTdsVersion.
std::string requested_tds_version();

// The value of TDSVER when it is set to anything but one of the driver's
// names of a 7.x version ("7.0" to "7.4", or "70"); nullopt when it is unset,
// empty or such a name.
std::optional<std::string> foreign_tdsver();

// The failure text for a login not attempted because TDSVER holds `value`.
std::string foreign_tdsver_text(const std::string& value);

}  // namespace pb
