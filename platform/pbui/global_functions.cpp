/*
 * Builds the one host table on first use and hands out the same instance afterwards.
 */
#include "platform/pbui/global_functions.h"

namespace pb::ui {

global_functions& host_functions() {
  static global_functions table;
  return table;
}

}  // namespace pb::ui
