#pragma once
// Test support: an environment variable set (or unset) for a scope, and put
// back as it was at its end. Set it only while no other thread of the test
// reads the environment.
#include <cstdlib>
#include <optional>
#include <string>

namespace xov_test {

class environment_variable {
 public:
  // Unset while the object lives when `value` is null.
  environment_variable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    assign(value);
  }
  ~environment_variable() { assign(old_ ? old_->c_str() : nullptr); }
  environment_variable(const environment_variable&) = delete;
  environment_variable& operator=(const environment_variable&) = delete;

 private:
  void assign(const char* value) {
    if (value == nullptr) {
      unsetenv(name_.c_str());
    } else {
      setenv(name_.c_str(), value, 1);
    }
  }

  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace xov_test
