#pragma once
// How a SQL Server login becomes an ODBC connection string for the FreeTDS
// driver. Every setting is its own attribute with its value in braces
// ("}" doubled), so no value can end its attribute and add another.
#include <map>
#include <string>

namespace pb {

class transaction;

// "{value}" with every "}" doubled.
std::string odbc_quote(const std::string& value);

// The "Key=value,Key=value" pairs of a DBParm text, keys in lower case;
// a value may be enclosed in single quotes. A piece without "=" belongs to
// the value before it (so a value may hold a comma).
std::map<std::string, std::string> parse_dbparm(const std::string& dbparm);

// The ODBC driver to name: the FreeTDS driver file when it is installed,
// otherwise the name the driver manager knows it by.
std::string sqlserver_odbc_driver();

// The full connection string for the transaction's settings (as UTF-8).
std::string sqlserver_connection_string(const transaction& tx);

// The SET statement for the transaction's Lock property, or "" for none.
std::string isolation_statement(const std::string& lock);

}  // namespace pb
