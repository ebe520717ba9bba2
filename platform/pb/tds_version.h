#pragma once
// The TDS protocol version that every SQL Server login asks the FreeTDS
// driver for. Left to itself the driver tries "auto": 7.4 first and, when
// that gets no answer in time, the 5.0 protocol of another server family,
// whose login waits for as long as the server holds the connection,
// whatever login time-out is set. Asking for a 7.x version keeps the driver
// to the SQL Server protocol, whose login ends at the time-out.
//
// A DSN-less login (SERVER=…) reads no freetds.conf, so the version comes
// from the connection string's TDS_Version unless the TDSVER environment
// variable is set: the driver puts that above the connection string. TDSVER
// is therefore how a site picks another 7.x version, and a TDSVER that names
// anything else would bring the endless login back, so such a login is not
// attempted.
#include <optional>
#include <string>

namespace pb {

// The connection string's TDS_Version.
inline constexpr const char* kTdsVersion = "7.4";

// The value of TDSVER when it is set to anything but one of the driver's
// names of a 7.x version ("7.0" to "7.4", or "70"); nullopt when it is unset,
// empty or such a name.
std::optional<std::string> foreign_tdsver();

// The failure text for a login not attempted because TDSVER holds `value`.
std::string foreign_tdsver_text(const std::string& value);

}  // namespace pb
