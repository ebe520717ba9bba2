#pragma once
// The user ODBC data source of the local point-of-sale database, written to
// the user's odbc.ini through the driver manager's installer interface.
#include <string_view>

namespace qdutils {

enum class DatabaseEngine { version7 = 7, version8 = 8 };

// A name that could add a section or a key to odbc.ini is refused: empty,
// holding "[", "]", "=", "\" or a control character (line breaks
// included), or with a blank at its start or end.
bool is_safe_data_source_name(std::string_view name);

// Writes the data source's values in order. False when the name or the
// directory is refused (nothing written) or a value could not be written
// (the values before it stay).
bool write_local_data_source(std::string_view name, std::string_view dir, DatabaseEngine engine);

}  // namespace qdutils
