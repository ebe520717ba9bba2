/*
 * Keeps the library list as a map from lowercased class name to factory. The map is a
 * function-local static, so registrations made from static initialisers find it built, in whatever
 * order they run.
 */
#include "platform/pbui/class_registry.h"

#include <map>

#include "platform/pb/pbstring.h"

namespace pb::ui {
namespace {

std::map<std::string, class_factory>& library_list() {
  static std::map<std::string, class_factory> classes;
  return classes;
}

}  // namespace

void register_class(std::string_view class_name, class_factory factory) {
  // Registering a name again, in any case, replaces the earlier factory.
  library_list()[pb::Lower(class_name)] = std::move(factory);
}

bool class_exists(std::string_view class_name) { return library_list().contains(pb::Lower(class_name)); }

std::unique_ptr<power_object> create_object(std::string_view class_name) {
  const auto found = library_list().find(pb::Lower(class_name));
  if (found == library_list().end()) {
    // The error is raised first, and the caller then still gets null back.
    raise_runtime_error(error_cannot_create_object, "cannot create object of class " + std::string(class_name));
    return nullptr;
  }
  return found->second();
}

}  // namespace pb::ui
