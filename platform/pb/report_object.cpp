/*
 * Answers and checks report object properties from fixed default tables. kind_default looks in the
 * common table first, then in the kind's own. describe_property prefers a set value over that
 * default. settable_property allows any property the object holds or has a default for, and
 * valid_property_value requires whole numbers for the names in numeric_properties.
 */
#include "platform/pb/report_object.h"

#include <array>

#include "platform/pb/pbstring.h"

namespace pb {
namespace {

struct property_default {
  std::string_view name;
  std::string_view value;  // "?": the property has no value until one is set
};

// These defaults apply to every kind and are looked up before the kind's own table.
constexpr std::array common_properties{
    property_default{"band", "detail"},   property_default{"x", "0"},
    property_default{"y", "0"},           property_default{"width", "0"},
    property_default{"height", "0"},      property_default{"visible", "1"},
    property_default{"tag", "?"},         property_default{"color", "0"},
    property_default{"alignment", "0"},   property_default{"border", "0"},
    property_default{"font.weight", "400"}, property_default{"font.height", "0"},
    property_default{"font.face", "?"},   property_default{"background.mode", "0"},
    property_default{"background.color", "0"}, property_default{"moveable", "0"},
    property_default{"resizeable", "0"},
};

constexpr std::array column_properties{
    property_default{"id", "?"}, property_default{"tabsequence", "0"}, property_default{"protect", "0"},
    property_default{"format", "?"}, property_default{"dbname", "?"},
};
constexpr std::array text_properties{property_default{"text", ""}};
constexpr std::array compute_properties{property_default{"expression", ""}, property_default{"format", "?"}};

constexpr std::array numeric_properties{
    std::string_view("x"),      std::string_view("y"),          std::string_view("width"),
    std::string_view("height"), std::string_view("color"),      std::string_view("alignment"),
    std::string_view("border"), std::string_view("font.weight"), std::string_view("font.height"),
    std::string_view("background.mode"), std::string_view("background.color"),
};

template <size_t N>
std::optional<std::string_view> find_default(const std::array<property_default, N>& table, std::string_view name) {
  for (const property_default& p : table) {
    if (p.name == name) return p.value;
  }
  return std::nullopt;
}

// A compute's "format" gives "?", while a text's "format" gives nullopt, so a text answers it only
// when it was given at create.
std::optional<std::string_view> kind_default(report_object_kind kind, std::string_view property) {
  if (auto common = find_default(common_properties, property)) return common;
  switch (kind) {
    case report_object_kind::column: return find_default(column_properties, property);
    case report_object_kind::text: return find_default(text_properties, property);
    case report_object_kind::compute: return find_default(compute_properties, property);
  }
  return std::nullopt;
}

bool is_whole_number(std::string_view text) {
  // "-12" passes; "-", "", "+1" and "1.5" fail, and the digits are not range-checked.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<report_object_kind> report_object_kind_named(std::string_view kind) {
  const std::string lower = Lower(kind);
  if (lower == "column") return report_object_kind::column;
  if (lower == "text") return report_object_kind::text;
  if (lower == "compute") return report_object_kind::compute;
  return std::nullopt;
}

std::string report_object_kind_name(report_object_kind kind) {
  switch (kind) {
    case report_object_kind::column: return "column";
    case report_object_kind::text: return "text";
    case report_object_kind::compute: return "compute";
  }
  return "";
}

std::optional<std::string> describe_property(const report_object& object, std::string_view property) {
  // "name" and "type" come from the object itself and are never looked up in properties.
  if (property == "name") return object.name;
  if (property == "type") return report_object_kind_name(object.kind);
  const auto set = object.properties.find(property);
  if (set != object.properties.end()) return set->second;
  if (auto fallback = kind_default(object.kind, property)) return std::string(*fallback);
  return std::nullopt;
}

bool settable_property(const report_object& object, std::string_view property) {
  if (property == "name" || property == "type") return false;
  // A property given at create but absent from the defaults, such as a text's "foo", can then be
  // set as well.
  return object.properties.contains(property) || kind_default(object.kind, property).has_value();
}

bool valid_property_value(std::string_view property, std::string_view value) {
  bool numeric = false;
  for (std::string_view name : numeric_properties) numeric = numeric || name == property;
  if (!numeric) return true;
  // Only the part before the first tab is checked: "0\tif(...)" passes on its "0", and an empty
  // value fails.
  return is_whole_number(value.substr(0, value.find('\t')));
}

}  // namespace pb
