/*
 * Adds, for each visible money object of a report, a computed field holding the value times the
 * operator's report scale, and hides the original. A scale of 100 or 0 leaves the report as it is.
 * A first walk over the object list gathers the statements for money objects outside the detail
 * band. A second walk hides those originals and, for detail objects, creates the computed field
 * and a copy of its header text at once. The gathered statements and all the '0.00' formats are
 * applied last, with redraw off for the whole run.
 */
#include <optional>
#include <string>

#include "platform/pb/decimal.h"
#include "platform/pb/dw_syntax.h"
#include "platform/pb/pbstring.h"
#include "pos/n_func.h"

// Money objects of a report at the operator's report scale. Both overloads
// run the same steps on the report functions of their data window.

namespace {

// The properties of a money object, as Describe gives them.
struct money_object {
  // Each field is the raw text Describe returns, used again in the Modify statements.
  std::string band, width, height, x, y, weight, color, alignment;
};

// The rate as plain decimal text ("0.85" for 85, "1.2" for 120); null when
// the parameter is null or the rate works out to 0 or 1.
std::optional<std::string> discount_text(const std::optional<std::string>& parameter) {
  if (!parameter) return std::nullopt;
  // The parameter is taken as a percentage and multiplied by 0.01; a product that comes out null
  // yields null.
  const std::optional<pb::decimal> rate = pb::decimal::from_text(*parameter).times(*pb::decimal::parse("0.01"));
  if (!rate) return std::nullopt;
  const std::string text = rate->text();
  // The rate is compared after a round trip through its text, so "100" gives 1 and "0" gives 0,
  // and both return null.
  const pb::decimal back = pb::decimal::from_text(text);
  if (back == pb::decimal(1) || back == pb::decimal(0)) return std::nullopt;
  return text;
}

// Qualifies only when Visible is exactly "1" and the tag contains "MONEY" in any case, anywhere;
// for example, a tag of "money_sum" qualifies.
template <class DW>
bool qualifies(DW& adw, const std::string& column_name) {
  if (adw.Describe(column_name + ".Visible") != "1") return false;
  return pb::Pos(pb::Upper(adw.Describe(column_name + ".tag")), "MONEY") > 0;
}

template <class DW>
money_object read_money_object(DW& adw, const std::string& column_name) {
  money_object o;
  o.band = adw.Describe(column_name + ".Band");
  o.width = adw.Describe(column_name + ".Width");
  o.height = adw.Describe(column_name + ".height");
  o.x = adw.Describe(column_name + ".X");
  o.y = adw.Describe(column_name + ".Y");
  o.weight = adw.Describe(column_name + ".Font.Weight");
  o.color = adw.Describe(column_name + ".color");
  o.alignment = adw.Describe(column_name + ".Alignment");
  return o;
}

// A value read from the report, made safe inside '...'.
std::string quoted(const std::string& value) { return pb::dw_escape(value); }

// Builds a compute whose expression is column*rate, for example amount*0.85 named amount_discount,
// placed like the original in the same band. The band, column name and rate go in unquoted; the
// values read from the report are passed through quoted.
std::string compute_statement(const char* lead, const money_object& o, const std::string& column_name,
                              const std::string& discount) {
  return std::string(lead) + o.band + " alignment='" + quoted(o.alignment) + "' expression='" + column_name + "*" +
         discount + "'" + " border='0' color='" + quoted(o.color) + "' x='" + quoted(o.x) + "' y='" + quoted(o.y) +
         "' height='" + quoted(o.height) + "' width='" + quoted(o.width) + "' " + " moveable=0 name=" + column_name +
         "_discount" + " font.height='-9' Font.Weight='" + quoted(o.weight) + "'" + " background.mode='1') ";
}

// Copies the header text object column_name + "_t" into a new text named new_column + "_t" at the
// same place, with the same text.
template <class DW>
std::string header_statement(DW& adw, const std::string& column_name, const std::string& new_column) {
  const std::string header = column_name + "_t";
  const std::string text = adw.Describe(header + ".Text");
  const std::string y = adw.Describe(header + ".Y");
  const std::string color = adw.Describe(header + ".color");
  const std::string height = adw.Describe(header + ".height");
  const std::string alignment = adw.Describe(header + ".Alignment");
  const std::string width = adw.Describe(header + ".Width");
  std::string statement = "create text(band=Header color='" + quoted(color) + "' alignment='" + quoted(alignment) +
                          "' " + " moveable=0 x='";
  statement += quoted(adw.Describe(header + ".X"));
  return statement + "' y='" + quoted(y) + "' height='" + quoted(height) + "' width='" + quoted(width) +
         "' text='" + quoted(text) + "'" + " name=" + new_column + "_t  font.height='-9' background.mode='1') ";
}

// Calls visit with each name of the object list (lower-cased), in order.
template <class DW, class Visit>
void walk_objects(DW& adw, Visit visit) {
  // The added tab makes the last name end in a tab too, so "a\tb" visits "a" and then "b".
  const std::string list = adw.Describe("datawindow.objects") + "\t";
  size_t start = 0;
  for (size_t tab = list.find('\t'); tab != std::string::npos; tab = list.find('\t', start)) {
    visit(pb::Lower(list.substr(start, tab - start)));
    start = tab + 1;
  }
}

template <class DW>
void output_discount(n_func& f, DW& adw) {
  if (adw.RowCount() == 0) return;
  // The scale is a system parameter per operator, the operator id followed by "_rpt_scale", with
  // "100" when it is not set.
  const std::optional<std::string> ls_discount = discount_text(f.f_get_sysparm(f.gs_operid + "_rpt_scale", "100"));
  if (!ls_discount) return;
  adw.SetRedraw(false);
  std::string ls_summary;
  std::string ls_format;
  // Only gathers statements here; nothing is changed during this walk, so every object is still
  // visible when qualifies checks it.
  walk_objects(adw, [&](const std::string& column_name) {
    if (!qualifies(adw, column_name)) return;
    const money_object o = read_money_object(adw, column_name);
    if (o.band == "detail") return;
    ls_summary += compute_statement("CREATE compute(band=", o, column_name, *ls_discount);
    ls_format += column_name + "_discount.Format='0.00' ";
  });
  // The object list is read again when this walk starts, so the detail computes created during the
  // walk are not visited by it.
  walk_objects(adw, [&](const std::string& column_name) {
    if (!qualifies(adw, column_name)) return;
    const money_object o = read_money_object(adw, column_name);
    const std::string ls_new_column = column_name + "_discount";
    if (o.band != "detail") {
      // The replacement for a hidden non-detail object comes from ls_summary, applied after this
      // walk.
      adw.Modify(column_name + ".Visible=0 ");
      return;
    }
    adw.Modify(compute_statement(" CREATE compute(band=", o, column_name, *ls_discount));
    adw.Modify(header_statement(adw, column_name, ls_new_column));
    // Both the original column and its header are hidden; the new header copy takes the header's
    // place.
    adw.Modify(column_name + ".Visible=0 " + column_name + "_t.Visible=0 ");
    ls_format += ls_new_column + ".Format='0.00' ";
  });
  adw.Modify(ls_summary);
  // Formats go last, once every _discount object they name has been created.
  adw.Modify(ls_format);
  adw.SetRedraw(true);
}

}  // namespace

// Both overloads run the same template, on a data window or on a child data window.
void n_func::of_output_discount(pb::ui::datawindow& adw) { output_discount(*this, adw); }

void n_func::of_output_discount(pb::datawindowchild& adw) { output_discount(*this, adw); }
