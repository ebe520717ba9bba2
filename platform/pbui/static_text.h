#pragma once
// The runtime's static text: one text on a background colour. A press of
// the left button raises clicked, a double click doubleclicked.
#include "platform/pbui/control.h"

namespace pb::ui {

class static_text : public control {
 public:
  explicit static_text(std::string class_name = "statictext");

  object_type TypeOf() const override { return object_type::statictext; }

 protected:
  int32_t default_handling(const message& m) override;
  void default_paint() override;
};

}  // namespace pb::ui
