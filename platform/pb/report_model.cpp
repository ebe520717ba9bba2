/*
 * Keeps one report as objects reached through a lower-case name index, DataWindow properties in a
 * map, a data-column definition and a datastore of rows. The public calls record their argument
 * and reply around private workers. modify and load_source read statements with dw_syntax_reader
 * and hand each to apply or load_form, which end in set_property or create_object. A column object
 * must bind to a data column, and the definition may grow only while a source loads. The datastore
 * is bound to the definition only after a whole source has loaded.
 */
#include "platform/pb/report_model.h"

#include <charconv>

#include "platform/pb/pbstring.h"
#include "platform/pb/report_expression.h"
#include "platform/pb/shortest_text.h"

namespace pb {
namespace {

// Answered for "datawindow.color" until a colour is set or loaded; color() turns it into a number.
constexpr std::string_view default_datawindow_color = "1073741824";  // the window background

// "Line <l>  Column <c>: <reason>" for the byte at `offset`.
std::string error_text(std::string_view text, size_t offset, std::string_view reason) {
  size_t line = 1;
  size_t line_start = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++line;
    line_start = i + 1;
  }
  return "Line " + std::to_string(line) + "  Column " + std::to_string(offset - line_start + 1) + ": " +
         std::string(reason);
}

// "decimal(2)" -> number with 2 decimals; "char(10)" -> text of 10 bytes.
column_def table_column(const std::vector<dw_attribute>& attributes) {
  // Only "name" and "type" are read; a type without "(" leaves width and decimals as a default
  // column_def has them.
  column_def column;
  for (const dw_attribute& a : attributes) {
    const std::string name = Lower(a.name);
    if (name == "name") column.name = a.value;
    if (name != "type") continue;
    const std::string type = Lower(a.value);
    const bool text = type.starts_with("char") || type.starts_with("varchar") || type.starts_with("string");
    column.kind = text ? column_kind::text : column_kind::number;
    const size_t open = type.find('(');
    if (open == std::string::npos) continue;
    // For "decimal(2)", open is 7 and the digits run from 8 to just before ")", so Long gets "2";
    // a text width is capped at 254 and a number's decimals at 18.
    const int32_t size = Long(type.substr(open + 1, type.find(')') - open - 1));
    if (text) column.width = static_cast<uint8_t>(std::min(size, 254));
    if (!text) column.decimals = static_cast<uint8_t>(std::min(size, 18));
  }
  return column;
}

// A property value as the report keeps it: a band is named in lower case,
// however the statement wrote it.
std::string stored_value(std::string_view property, const std::string& value) {
  return property == "band" ? Lower(value) : value;
}

std::string_view strip_parentheses(std::string_view value) {
  if (value.size() < 2 || value.front() != '(' || value.back() != ')') return {};
  return value.substr(1, value.size() - 2);
}

}  // namespace

void report_model::record(std::string function, std::string argument, std::string reply) const {
  // The recorder is called only after set_call_recorder has given one.
  if (recorder_) recorder_(report_call{std::move(function), std::move(argument), std::move(reply)});
}

int32_t report_model::RowCount() {
  const int32_t count = rows_.RowCount();
  record("RowCount", "", std::to_string(count));
  return count;
}

int32_t report_model::SetRedraw(bool redraw) {
  redraw_ = redraw;
  record("SetRedraw", redraw ? "true" : "false", "1");
  return 1;
}

std::string report_model::Describe(std::string_view request) {
  // Recorded with the request as given, not the lower-case form that describe matches on.
  std::string reply = describe(request);
  record("Describe", std::string(request), reply);
  return reply;
}

std::string report_model::Modify(std::string_view statements) {
  std::string reply = modify(statements);
  record("Modify", std::string(statements), reply);
  return reply;
}

const report_object* report_model::find(std::string_view name) const {
  // The pointer points into objects_ and no longer holds once a later create_object grows the
  // vector.
  const auto found = index_.find(Lower(name));
  return found == index_.end() ? nullptr : &objects_[found->second];
}

std::string report_model::describe(std::string_view request) const {
  const std::string lower = Lower(request);
  // The whole request is lowered first, so every name and property below is compared in lower
  // case.
  if (lower == "datawindow.objects") {
    std::string names;
    for (const report_object& o : objects_) names += (names.empty() ? "" : "\t") + o.name;
    return names;
  }
  if (lower == "datawindow.column.count") return std::to_string(columns_.columns.size());
  if (lower.starts_with("#")) return describe_column_number(lower);
  // Split at the first point only: "t_1.font.weight" asks object "t_1" for the property
  // "font.weight".
  const size_t point = lower.find('.');
  if (point == std::string::npos) return "!";
  const std::string_view object = std::string_view(lower).substr(0, point);
  const std::string_view property = std::string_view(lower).substr(point + 1);
  if (object == "datawindow") {
    const auto found = datawindow_.find(property);
    if (found != datawindow_.end()) return found->second;
    // A DataWindow property exists only once it has been set or loaded; colour alone has a
    // default.
    return property == "color" ? std::string(default_datawindow_color) : "!";
  }
  const report_object* found = find(object);
  if (found == nullptr) return "!";
  return describe_property(*found, property).value_or("!");
}

// "#<n>.<property>" of a lower-case request.
std::string report_model::describe_column_number(std::string_view request) const {
  // "#2.name" parses 2 and answers the second data column's name even when no object has that
  // name; "#0", "#x", or "#3" with two columns, answer "!".
  const size_t point = request.find('.');
  if (point == std::string_view::npos) return "!";
  const std::string_view number = request.substr(1, point - 1);
  const std::string_view property = request.substr(point + 1);
  size_t n = 0;
  const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (status != std::errc() || end != number.data() + number.size() || n < 1 || n > columns_.columns.size()) {
    return "!";
  }
  // Any other property is asked of the object named like the data column.
  const std::string& name = columns_.columns[n - 1].name;
  if (property == "name") return name;
  const report_object* column = find(name);
  if (column == nullptr) return "!";
  return describe_property(*column, property).value_or("!");
}

std::string report_model::modify(std::string_view statements) {
  // Statements run as the reader yields them, so the ones before a failing statement stay applied;
  // the reader's own error is looked at only once it stops yielding.
  dw_syntax_reader reader(statements, dw_syntax_mode::modify);
  while (std::optional<dw_statement> statement = reader.next()) {
    if (std::optional<std::string> failed = apply(*statement)) {
      return error_text(statements, statement->offset, *failed);
    }
  }
  if (reader.error()) return error_text(statements, reader.error()->offset, reader.error()->reason);
  return "";
}

std::optional<std::string> report_model::apply(const dw_statement& statement) {
  if (statement.what == dw_statement::kind::set) return set_property(statement);
  const std::optional<report_object_kind> kind = report_object_kind_named(statement.keyword);
  if (!kind) return "unknown keyword.";
  return create_object(*kind, statement.attributes, false);
}

std::optional<std::string> report_model::set_property(const dw_statement& statement) {
  const std::string property = Lower(statement.property);
  // The value is checked before the object is looked up, so an invalid number on an unknown object
  // reports "invalid value.".
  if (!valid_property_value(property, statement.value)) return "invalid value.";
  if (equal_ignoring_case(statement.object, "datawindow")) {
    // Color is the only DataWindow property Modify may add; any other must already have been
    // loaded. Values are stored as written.
    if (property != "color" && !datawindow_.contains(property)) return "unknown property.";
    datawindow_[property] = statement.value;
    return std::nullopt;
  }
  const auto found = index_.find(Lower(statement.object));
  if (found == index_.end()) return "unknown object.";
  report_object& object = objects_[found->second];
  if (!settable_property(object, property)) return "unknown property.";
  object.properties[property] = stored_value(property, statement.value);
  return std::nullopt;
}

std::optional<std::string> report_model::create_object(report_object_kind kind,
                                                       const std::vector<dw_attribute>& attributes, bool loading) {
  // The first invalid attribute fails the create with nothing added to objects_; "name" is kept
  // outside properties, where describe_property answers it from the object itself.
  report_object object;
  object.kind = kind;
  for (const dw_attribute& a : attributes) {
    const std::string property = Lower(a.name);
    if (!valid_property_value(property, a.value)) return "invalid value.";
    if (property == "name") {
      object.name = a.value;
    } else {
      object.properties[property] = stored_value(property, a.value);
    }
  }
  if (kind == report_object_kind::column) {
    // Binding runs before a default name is made, so a column given only an id takes its data
    // column's name.
    if (std::optional<std::string> failed = bind_column(object, loading)) return failed;
  }
  // A default name numbers objects by count: a text created while two objects exist becomes
  // "text_3".
  if (object.name.empty()) object.name = report_object_kind_name(kind) + "_" + std::to_string(objects_.size() + 1);
  const std::string key = Lower(object.name);
  if (index_.contains(key)) return "object name already exists.";
  index_.emplace(key, objects_.size());
  objects_.push_back(std::move(object));
  return std::nullopt;
}

// A column object shows a data column, named or given by its id (from 1).
// While a source loads, a name the table lacks adds a number column.
std::optional<std::string> report_model::bind_column(report_object& column, bool loading) {
  std::vector<column_def>& data = columns_.columns;
  if (column.name.empty()) {
    const auto id = column.properties.find("id");
    // A missing id counts as 0 and fails; "id=2" binds the second data column.
    const int32_t n = id == column.properties.end() ? 0 : Long(id->second);
    if (n < 1 || static_cast<size_t>(n) > data.size()) return "invalid column.";
    column.name = data[static_cast<size_t>(n) - 1].name;
    return std::nullopt;
  }
  for (const column_def& d : data) {
    // A name already among the data columns binds whatever its case, and the object keeps its own
    // spelling.
    if (equal_ignoring_case(d.name, column.name)) return std::nullopt;
  }
  // Modify can only show data columns that exist, while a source may name columns its table leaves
  // out.
  if (!loading) return "invalid column.";
  data.push_back(column_def{column.name, column_kind::number, 18, 2, ""});
  return std::nullopt;
}

void report_model::clear() {
  // Everything but redraw_ and the recorder is reset, and the datastore is bound to an empty
  // definition as well.
  objects_.clear();
  index_.clear();
  datawindow_.clear();
  columns_ = dw_definition{};
  rows_.bind_definition(dw_definition{});
}

std::string report_model::load_source(std::string_view source) {
  // Each failure path clears again, so a failed load leaves no half-built report, and this
  // includes columns bind_column added. Rows are bound to the definition only after the whole
  // source has loaded.
  clear();
  dw_syntax_reader reader(source, dw_syntax_mode::source);
  while (std::optional<dw_statement> form = reader.next()) {
    if (std::optional<std::string> failed = load_form(*form)) {
      clear();
      return error_text(source, form->offset, *failed);
    }
  }
  if (reader.error()) {
    clear();
    return error_text(source, reader.error()->offset, reader.error()->reason);
  }
  rows_.bind_definition(columns_);
  return "";
}

std::optional<std::string> report_model::load_form(const dw_statement& form) {
  const std::string name = Lower(form.keyword);
  if (name == "table") return load_table(form.attributes);
  if (name == "datawindow") {
    // Stored under lower-case names, without the whole-number check that Modify applies.
    for (const dw_attribute& a : form.attributes) datawindow_[Lower(a.name)] = a.value;
    return std::nullopt;
  }
  const std::optional<report_object_kind> kind = report_object_kind_named(name);
  // Unknown forms are skipped here, whereas Modify's apply fails them as an unknown keyword.
  if (!kind) return std::nullopt;
  return create_object(*kind, form.attributes, true);
}

std::optional<std::string> report_model::load_table(const std::vector<dw_attribute>& attributes) {
  for (const dw_attribute& a : attributes) {
    if (!equal_ignoring_case(a.name, "column")) continue;
    // A column value such as "(type=decimal(2) name=amount)" is parsed as an attribute list of its
    // own; other table attributes are ignored, and a column without a name fails the load.
    std::optional<std::vector<dw_attribute>> inner = parse_dw_attributes(strip_parentheses(a.value));
    if (!inner) return "incorrect syntax.";
    column_def column = table_column(*inner);
    if (column.name.empty()) return "invalid column.";
    columns_.columns.push_back(std::move(column));
  }
  return std::nullopt;
}

// nullopt when the datastore gives no number or its shortest text does not parse as a decimal.
std::optional<decimal> report_model::number_at(int32_t row, const std::string& column) const {
  const std::optional<double> value = rows_.GetItemNumber(row, column);
  if (!value) return std::nullopt;
  // The shortest text that reads back as the item: the decimal it was given as.
  const std::optional<std::string> text = shortest_decimal_text(*value);
  if (!text) return std::nullopt;
  return decimal::parse(*text);
}

std::optional<std::string> report_model::display_text(int32_t row, std::string_view object) const {
  const report_object* shown = find(object);
  if (shown == nullptr) return std::nullopt;
  const std::string format = describe_property(*shown, "format").value_or("");
  // A column shows its number through the format when the item reads as one, and otherwise its
  // item text, unformatted.
  if (shown->kind == report_object_kind::column) {
    if (std::optional<decimal> number = number_at(row, shown->name)) return format_figure(*number, format);
    return rows_.GetItemString(row, shown->name);
  }
  if (shown->kind != report_object_kind::compute) return std::nullopt;
  // Only "<column>*<number>" expressions are evaluated; any other, or an empty one, gives nullopt.
  const std::optional<scaled_column> expression = parse_scaled_column(describe_property(*shown, "expression").value_or(""));
  if (!expression) return std::nullopt;
  const std::optional<decimal> number = number_at(row, expression->column);
  if (!number) return std::nullopt;
  // A fixed format rounds the exact product once, not a product already
  // rounded to the digits a decimal keeps.
  const std::optional<int> places = fixed_places(format);
  const std::optional<decimal> product =
      places ? number->times(expression->factor, *places) : number->times(expression->factor);
  if (!product) return std::nullopt;
  return format_figure(*product, format);
}

// With nothing set, the described text is the default "1073741824".
int32_t report_model::color() const { return Long(describe("datawindow.color")); }

}  // namespace pb
