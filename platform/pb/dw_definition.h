#pragma once
// Data window definitions: the columns a DataStore takes when its DataObject
// names the definition. The definitions the program uses are registered
// here by name; others can be added at run time.
#include <cstdint>
#include <string>
#include <vector>

namespace pb {

enum class column_kind { text, number };

struct column_def {
  std::string name;
  column_kind kind = column_kind::text;
  uint8_t width = 10;     // bytes of a text column, digits of a number column
  uint8_t decimals = 0;   // number columns only
  std::string dbase_name; // field name in a dBASE file (at most 10 bytes); empty: the name cut to 10
  char dbase_type = 0;    // field type in a dBASE file ('C', 'N', 'F'); 0: 'C' for text, 'N' for numbers
};

struct dw_definition {
  std::string name;
  std::vector<column_def> columns;
};

// The definition of that name (case-insensitive), or nullptr.
const dw_definition* find_dw_definition(const std::string& name);
// Adds or replaces a definition.
void register_dw_definition(const dw_definition& definition);

// The field name a column takes in a dBASE file.
std::string dbase_field_name(const column_def& column);

}  // namespace pb
