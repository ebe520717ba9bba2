#pragma once
// The runtime's visual user object: a control placed on a window (or on
// another user object) that holds controls of its own in its Control[]. It
// hosts them as a window does, so it shares the window's placing, ownership
// and mouse routing.
#include "platform/pbui/window.h"

namespace pb::ui {

class user_object : public window {
 public:
  explicit user_object(std::string class_name = "userobject");

  object_type TypeOf() const override { return object_type::userobject; }
};

}  // namespace pb::ui
