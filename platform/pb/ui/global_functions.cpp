/*
 * Returns a copy of the text with only ASCII A–Z lowered, so other bytes pass unchanged, and hands
 * out one global_functions table built on first use.
 */
#include "platform/pb/ui/global_functions.h"

namespace pb::ui {

std::string global_functions::lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

global_functions& host_functions() {
  static global_functions table;
  return table;
}

}  // namespace pb::ui
