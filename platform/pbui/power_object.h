#pragma once
// Base of every object the runtime creates: it knows its class name and
// hands out a token that expires when the object is destroyed, so that
// posted calls and stored references can tell a live object from a dead one.
#include <memory>
#include <string>
#include <string_view>

#include "platform/pb/pbstring.h"

namespace pb::ui {

class power_object {
 public:
  explicit power_object(std::string_view class_name) : class_name_(Lower(class_name)) {}
  virtual ~power_object() = default;
  power_object(const power_object&) = delete;
  power_object& operator=(const power_object&) = delete;

  // The class name in lower case, as the runtime reports it.
  const std::string& ClassName() const { return class_name_; }
  std::weak_ptr<const int> alive_token() const { return alive_; }

 private:
  std::string class_name_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace pb::ui
