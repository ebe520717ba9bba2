#pragma once
// The library list: classes are found by name without regard to case, as
// the runtime's CREATE USING does. A library registers its classes when it
// is loaded (see register_class).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pbui/power_object.h"
#include "platform/pbui/runtime_error.h"

namespace pb::ui {

using class_factory = std::function<std::unique_ptr<power_object>()>;

void register_class(std::string_view class_name, class_factory factory);
bool class_exists(std::string_view class_name);

// A new object of the named class, or null after raising the runtime's
// error for an object that cannot be created.
std::unique_ptr<power_object> create_object(std::string_view class_name);

// As create_object, and the object must be a T or a descendant of T; an
// object of another class is destroyed and the same error is raised.
template <class T>
std::unique_ptr<T> create_object_as(std::string_view class_name) {
  std::unique_ptr<power_object> object = create_object(class_name);
  if (!object) return nullptr;
  if (auto* typed = dynamic_cast<T*>(object.get())) {
    object.release();
    return std::unique_ptr<T>(typed);
  }
  raise_runtime_error(error_cannot_create_object,
                      "object of class " + std::string(class_name) + " is not of the expected type");
  return nullptr;
}

// Registers a class when the library that holds it is loaded:
//   static const pb::ui::class_registration reg("u_x", [] { return std::make_unique<u_x>(); });
struct class_registration {
  class_registration(std::string_view class_name, class_factory factory) {
    register_class(class_name, std::move(factory));
  }
};

}  // namespace pb::ui
