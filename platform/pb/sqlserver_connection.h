#pragma once
// How a SQL Server login becomes an ODBC connection string for the FreeTDS
// driver. Every setting is its own attribute, its value carried by the rule
// of odbc_attribute.h, so no value can end its attribute and add another; a
// value that rule cannot carry whole is refused, never altered.
#include <map>
#include <string>

namespace pb {

class transaction;

// The "Key=value,Key=value" pairs of a DBParm text, keys in lower case;
// a value may be enclosed in single quotes. A piece without "=" belongs to
// the value before it (so a value may hold a comma).
std::map<std::string, std::string> parse_dbparm(const std::string& dbparm);

// The ODBC driver to name: the FreeTDS driver file when it is installed,
// otherwise the name the driver manager knows it by.
std::string sqlserver_odbc_driver();

struct odbc_connection_text {
  std::string text;     // the connection string (UTF-8); empty when refused
  std::string refused;  // the setting whose value cannot be passed, or ""
};

// The full connection string for the transaction's settings. It asks for
// TDS version requested_tds_version() gives its host (tds_version.h).
odbc_connection_text sqlserver_connection_string(const transaction& tx);

// The QODBC connect options for the transaction: the driver's own login
// time-out, one second past the transaction's LoginTimeout (and at least
// one second, as 0 would be none), within what the driver can hold
// (driver_login_timeout.h). The transaction's own wait thus ends first and
// reports a server that does not answer (below the driver's longest
// time-out, about 24.8 days); the driver then ends the login that still
// waits, which frees its worker.
std::string sqlserver_connect_options(const transaction& tx);

// The failure text for a refused setting (it never holds the value).
std::string refused_value_text(const std::string& setting);

// The SET statement for the transaction's Lock property, or "" for none.
std::string isolation_statement(const std::string& lock);

}  // namespace pb
