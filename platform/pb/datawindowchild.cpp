/*
 * Forwards each call to the shared report model when one is bound; without one, returns the fixed
 * failure values instead.
 */
#include "platform/pb/datawindowchild.h"

namespace pb {

int32_t datawindowchild::RowCount() { return report_ ? report_->RowCount() : -1; }

int32_t datawindowchild::SetRedraw(bool redraw) { return report_ ? report_->SetRedraw(redraw) : -1; }

std::string datawindowchild::Describe(std::string_view request) { return report_ ? report_->Describe(request) : "!"; }

std::string datawindowchild::Modify(std::string_view statements) {
  return report_ ? report_->Modify(statements) : "Line 1  Column 1: no report.";
}

}  // namespace pb
