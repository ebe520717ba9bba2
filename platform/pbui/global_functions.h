#pragma once
// Global external functions that the host program declares and that
// libraries call by name at the call. Calling a name the host has not
// declared (or declared with another signature) raises the runtime's error
// for that call and gives no result.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pb/pbstring.h"
#include "platform/pbui/runtime_error.h"

namespace pb::ui {

class global_functions {
 public:
  template <class R, class... A>
  void declare(std::string_view name, std::function<R(A...)> function) {
    functions_[pb::Lower(name)] = std::move(function);
  }
  void remove(std::string_view name) { functions_.erase(pb::Lower(name)); }
  void clear() { functions_.clear(); }
  bool declared(std::string_view name) const { return functions_.contains(pb::Lower(name)); }

  template <class R, class... A>
  std::optional<R> call(std::string_view name, A... args) const {
    const auto found = functions_.find(pb::Lower(name));
    const auto* function =
        found == functions_.end() ? nullptr : std::any_cast<std::function<R(A...)>>(&found->second);
    if (function == nullptr || !*function) {
      raise_runtime_error(error_external_function, "error calling external function " + std::string(name));
      return std::nullopt;
    }
    return (*function)(args...);
  }

 private:
  std::map<std::string, std::any> functions_;
};

// The host program's table.
global_functions& host_functions();

}  // namespace pb::ui
