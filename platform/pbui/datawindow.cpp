/*
 * Forwards the control's report functions to its shared report model. Create and Modify also
 * invalidate the control, since either can change what the report shows, including the background
 * colour taken from the report.
 */
#include "platform/pbui/datawindow.h"

#include "platform/pbui/runtime_colors.h"

namespace pb::ui {

datawindow::datawindow(std::string class_name) : control(std::move(class_name)) {
  set_style(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
}

int32_t datawindow::Create(std::string_view syntax, std::string& error_buffer) {
  error_buffer = report_->load_source(syntax);
  invalidate(true);
  return error_buffer.empty() ? 1 : -1;
}

int32_t datawindow::SetRedraw(bool redraw) {
  control::SetRedraw(redraw);
  return report_->SetRedraw(redraw);
}

std::string datawindow::Modify(std::string_view statements) {
  std::string reply = report_->Modify(statements);
  invalidate(true);
  return reply;
}

// screen_color turns a system-colour code in the report's colour into the colour actually drawn.
gdi::ColorRef datawindow::background_color() const { return screen_color(report_->color()); }

}  // namespace pb::ui
