#pragma once
// The runtime's data window control: shows a report and offers its report
// functions (RowCount, SetRedraw, Describe, Modify). The report lives in a
// report model that a DataWindowChild may share. The control's background
// is the report's DataWindow.Color, so a Modify of it repaints the control.
#include <memory>
#include <string>
#include <string_view>

#include "platform/pb/report_model.h"
#include "platform/pbui/control.h"

namespace pb::ui {

class datawindow : public control {
 public:
  explicit datawindow(std::string class_name = "datawindow");

  object_type TypeOf() const override { return object_type::datawindow; }

  // Makes the report from DataWindow source text: 1, or -1 with the error
  // text in error_buffer (the runtime's Create).
  int32_t Create(std::string_view syntax, std::string& error_buffer);
  int32_t RowCount() { return report_->RowCount(); }
  // Switches repainting of the report (and the control) off or on.
  int32_t SetRedraw(bool redraw);
  std::string Describe(std::string_view request) { return report_->Describe(request); }
  std::string Modify(std::string_view statements);

  const std::shared_ptr<report_model>& report() const { return report_; }

 protected:
  gdi::ColorRef background_color() const override;

 private:
  std::shared_ptr<report_model> report_ = std::make_shared<report_model>();
};

}  // namespace pb::ui
