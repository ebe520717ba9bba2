/*
 * Keeps one process-wide, lock-guarded map of data window definitions keyed by lowercased name,
 * starting with the built-in ones, and gives each column its dBASE field name.
 */
#include "platform/pb/dw_definition.h"

#include <map>
#include <mutex>

#include "platform/pb/pbstring.h"

namespace pb {
namespace {

std::map<std::string, dw_definition> built_in_definitions() {
  std::map<std::string, dw_definition> defs;
  defs["retail_d_printstring"] = {
      "retail_d_printstring", {{"print_string", column_kind::text, 254, 0, ""}}};
  defs["retail_d_opendrawer_number"] = {
      "retail_d_opendrawer_number",
      {{"oper_date", column_kind::text, 10, 0, ""},
       {"cashier_id", column_kind::text, 40, 0, ""},
       {"open_number", column_kind::number, 10, 0, "open_num"},
       {"other1", column_kind::text, 40, 0, ""}}};
  return defs;
}

struct registry {
  std::mutex lock;
  // Keys are lowercase because find and register both lower the name; the built-in keys are
  // written in lowercase to match.
  std::map<std::string, dw_definition> definitions = built_in_definitions();
};

registry& the_registry() {
  static registry instance;
  return instance;
}

}  // namespace

const dw_definition* find_dw_definition(const std::string& name) {
  registry& reg = the_registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  auto found = reg.definitions.find(Lower(name));
  // Points into the map itself, so registering the same name later overwrites the definition it
  // points to.
  return found == reg.definitions.end() ? nullptr : &found->second;
}

void register_dw_definition(const dw_definition& definition) {
  registry& reg = the_registry();
  std::lock_guard<std::mutex> guard(reg.lock);
  reg.definitions[Lower(definition.name)] = definition;
}

std::string dbase_field_name(const column_def& column) {
  const std::string& name = column.dbase_name.empty() ? column.name : column.dbase_name;
  // Cut to 10 bytes: "cashier_id" fits exactly, while "open_number" uses its dbase_name
  // "open_num".
  return name.substr(0, 10);
}

}  // namespace pb
