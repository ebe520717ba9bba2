#pragma once
// A DataWindowChild: a report reached through another data window (such as
// the report of a drop-down column). It offers the report functions of the
// data window and works on the same report model. A child bound to no report
// (the runtime's failed GetChild) answers -1 for RowCount and SetRedraw, "!"
// to Describe and an error text to Modify.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pb/report_model.h"

namespace pb {

class datawindowchild {
 public:
  datawindowchild() = default;
  explicit datawindowchild(std::shared_ptr<report_model> report) : report_(std::move(report)) {}

  int32_t RowCount();
  int32_t SetRedraw(bool redraw);
  std::string Describe(std::string_view request);
  std::string Modify(std::string_view statements);

  const std::shared_ptr<report_model>& report() const { return report_; }

 private:
  std::shared_ptr<report_model> report_;
};

}  // namespace pb
