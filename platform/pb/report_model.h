#pragma once
// A report as a data window holds it: its objects (columns, texts, computed
// fields) with their bands and properties, the DataWindow's own properties
// and the rows. A data window control and a DataWindowChild both work on one
// report through this model.
//
// Describe(request) answers one property as text:
//   "datawindow.objects"       object names in creation order, tab-separated
//   "datawindow.column.count"  number of data columns
//   "datawindow.<property>"    a DataWindow property ("color")
//   "#<n>.name", "#<n>.<p>"    the n-th data column (from 1)
//   "<object>.<property>"      an object's property
// Names and properties are matched without regard to case; a band is
// answered in lower case ("detail", "header"). "!" answers an unknown object
// or property, "?" a property that has no value.
//
// Modify(statements) runs DataWindow syntax statements (see dw_syntax.h):
// "create column|text|compute(...)", "<object>.<property>=<value>" and
// "DataWindow.Color=<value>". It answers "" when every statement ran, else
// "Line <l>  Column <c>: <reason>" for the first statement that failed.
// Statements run in order: the ones before a failing statement stay
// applied, the failing one and every one after it are not applied (the
// runtime does the same). A failure is a syntax error, an unknown keyword,
// object or property, a second object of a name, or a value that is no whole
// number where one is needed (positions, sizes, colours, alignment, border,
// font numbers).
//
// A computed field whose expression reads "<column>*<number>" is evaluated
// per row in decimal arithmetic and shown through its display format
// (display_text); other expressions have no figure here.
//
// Every RowCount, SetRedraw, Describe and Modify goes to the call recorder,
// when one is set, with its argument and reply.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/pb/datastore.h"
#include "platform/pb/decimal.h"
#include "platform/pb/dw_syntax.h"
#include "platform/pb/report_object.h"

namespace pb {

struct report_call {
  std::string function;  // "RowCount", "SetRedraw", "Describe", "Modify"
  std::string argument;  // SetRedraw: "true" / "false"
  std::string reply;
  bool operator==(const report_call&) const = default;
};

class report_model {
 public:
  using call_recorder = std::function<void(const report_call&)>;

  // Replaces the report by the one in DataWindow source text (forms
  // datawindow(...), table(column=(type=... name=...) ...), column(...),
  // text(...), compute(...); other forms are skipped). "" on success, else
  // the error text as Modify gives it; a failed load leaves an empty report.
  std::string load_source(std::string_view source);

  int32_t RowCount();
  int32_t SetRedraw(bool redraw);
  bool redraw() const { return redraw_; }
  std::string Describe(std::string_view request);
  std::string Modify(std::string_view statements);

  // The rows; a report's data columns are its columns.
  datastore& rows() { return rows_; }
  // What the object shows in the row: a column's item, a computed field's
  // figure, through the object's display format; nullopt for an unknown
  // object or row, a null item, or an expression evaluated elsewhere.
  std::optional<std::string> display_text(int32_t row, std::string_view object) const;
  // DataWindow.Color as a runtime colour value.
  int32_t color() const;

  void set_call_recorder(call_recorder recorder) { recorder_ = std::move(recorder); }

 private:
  std::string describe(std::string_view request) const;
  std::string describe_column_number(std::string_view request) const;
  std::string modify(std::string_view statements);
  std::optional<std::string> apply(const dw_statement& statement);
  std::optional<std::string> set_property(const dw_statement& statement);
  std::optional<std::string> create_object(report_object_kind kind, const std::vector<dw_attribute>& attributes,
                                           bool loading);
  std::optional<std::string> load_form(const dw_statement& form);
  std::optional<std::string> load_table(const std::vector<dw_attribute>& attributes);
  std::optional<std::string> bind_column(report_object& column, bool loading);
  const report_object* find(std::string_view name) const;
  std::optional<decimal> number_at(int32_t row, const std::string& column) const;
  void clear();
  void record(std::string function, std::string argument, std::string reply) const;

  std::vector<report_object> objects_;
  std::unordered_map<std::string, size_t> index_;  // lower-case name -> position in objects_
  std::map<std::string, std::string, std::less<>> datawindow_;  // lower-case property -> value
  dw_definition columns_;
  datastore rows_;
  bool redraw_ = true;
  call_recorder recorder_;
};

}  // namespace pb
