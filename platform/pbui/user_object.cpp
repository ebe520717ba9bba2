/*
 * Styles the user object as a visible child control.
 */
#include "platform/pbui/user_object.h"

namespace pb::ui {

user_object::user_object(std::string class_name) : window(std::move(class_name)) {
  set_style(WS_CHILD | WS_VISIBLE);
}

}  // namespace pb::ui
