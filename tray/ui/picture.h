#pragma once
// The runtime's picture control: an image stretched over the control, with
// an optional one-pixel border.
#include <QImage>

#include "platform/pbui/control.h"

class picture : public pb::ui::control {
 public:
  picture();

  pb::ui::object_type TypeOf() const override { return pb::ui::object_type::picture; }

  void set_image(const QImage& image);
  const QImage& image() const { return image_; }
  bool Border = true;

 protected:
  void default_paint() override;

 private:
  QImage image_;
};
