/*
 * Logs each raised error with its number and text and appends it to a process-wide list, which
 * stays readable until clear_runtime_errors empties it.
 */
#include "platform/pbui/runtime_error.h"

#include "platform/win32/layer_log.h"

namespace pb::ui {
namespace {

std::vector<runtime_error>& error_log() {
  static std::vector<runtime_error> log;
  return log;
}

}  // namespace

void raise_runtime_error(int number, std::string text) {
  win32::log_line("runtime error " + std::to_string(number) + ": " + text);
  error_log().push_back({number, std::move(text)});
}

const std::vector<runtime_error>& raised_runtime_errors() { return error_log(); }

void clear_runtime_errors() { error_log().clear(); }

}  // namespace pb::ui
