#pragma once
// One object of a report: a column, a text or a computed field, with its
// properties as text. Property names are kept in lower case (the runtime
// matches them without regard to case); "font.weight" is one name.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

enum class report_object_kind { column, text, compute };

struct report_object {
  report_object_kind kind = report_object_kind::text;
  std::string name;  // as created; found without regard to case
  std::map<std::string, std::string, std::less<>> properties;
};

// "column", "text", "compute" in any letter case; nullopt for other kinds.
std::optional<report_object_kind> report_object_kind_named(std::string_view kind);
std::string report_object_kind_name(report_object_kind kind);

// What Describe answers for a property (lower-case name): the value set, else
// the kind's default, "?" for a property of the kind that has no value;
// nullopt for a property the kind does not have.
std::optional<std::string> describe_property(const report_object& object, std::string_view property);
// Whether Modify may set the property: one of the kind's or one the object
// already holds. The name and the kind cannot be changed.
bool settable_property(const report_object& object, std::string_view property);
// Positions, sizes, colours, alignment, border and font numbers must be whole
// numbers (optionally followed by a tab and an expression, as in "0~tif(...)");
// other properties take any text.
bool valid_property_value(std::string_view property, std::string_view value);

}  // namespace pb
