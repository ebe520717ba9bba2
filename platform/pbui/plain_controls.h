#pragma once
// Controls of the runtime that the library only tells apart by kind: they
// hold the common properties and paint their background, and have no
// behaviour of their own here.
#include "platform/pbui/control.h"

namespace pb::ui {

class radio_button : public control {
 public:
  explicit radio_button(std::string class_name = "radiobutton") : control(std::move(class_name)) {}
  object_type TypeOf() const override { return object_type::radiobutton; }
};

class group_box : public control {
 public:
  explicit group_box(std::string class_name = "groupbox") : control(std::move(class_name)) {}
  object_type TypeOf() const override { return object_type::groupbox; }
};

class single_line_edit : public control {
 public:
  explicit single_line_edit(std::string class_name = "singlelineedit") : control(std::move(class_name)) {}
  object_type TypeOf() const override { return object_type::singlelineedit; }
};

class edit_mask : public control {
 public:
  explicit edit_mask(std::string class_name = "editmask") : control(std::move(class_name)) {}
  object_type TypeOf() const override { return object_type::editmask; }
};

class tree_view : public control {
 public:
  explicit tree_view(std::string class_name = "treeview") : control(std::move(class_name)) {}
  object_type TypeOf() const override { return object_type::treeview; }
};

}  // namespace pb::ui
