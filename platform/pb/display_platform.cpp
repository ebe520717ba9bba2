/*
 * Picks Qt's offscreen platform through environment variables when no display is set and no
 * platform was chosen.
 */
#include "platform/pb/display_platform.h"

#include <cstdlib>

namespace pb {
namespace {

bool set_in_environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

void choose_offscreen_without_display() {
  if (set_in_environment("QT_QPA_PLATFORM")) return;
  if (set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY")) return;
  // The 1 makes setenv overwrite a QT_QPA_PLATFORM that is set but empty.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace pb
