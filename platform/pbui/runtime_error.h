#pragma once
// Errors the runtime raises while a script runs (an object that cannot be
// created, a missing external function, a null object reference). The
// script stops at the failing statement; the error goes to the handler,
// which by default writes it to standard error and keeps a record.
#include <functional>
#include <string>
#include <vector>

namespace pb::ui {

struct runtime_error {
  int number = 0;
  std::string text;
};

inline constexpr int error_null_object_reference = 1;
inline constexpr int error_cannot_create_object = 2;
inline constexpr int error_external_function = 3;

void raise_runtime_error(int number, std::string text);
const std::vector<runtime_error>& raised_runtime_errors();
void clear_runtime_errors();

}  // namespace pb::ui
