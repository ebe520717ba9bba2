// The report model: loading a report from DataWindow source text, Describe,
// Modify (statements, errors, what a failing statement leaves applied, large
// and malformed texts) and the figures of computed fields in decimal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/pb/decimal.h"
#include "platform/pb/report_model.h"

namespace {

// A report as the painter saves it: header, detail and summary objects, a
// visibility expression and values that need escapes.
const char* const sales_source = R"src(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=0 print.margin.left=110 )
header(height=80 color="536870912" )
detail(height=76 color="536870912" )
summary(height=80 color="536870912" )
table(column=(type=decimal(2) updatewhereclause=yes name=amount dbname="amount" )
 column=(type=char(20) updatewhereclause=yes name=item dbname="item" )
 column=(type=decimal(3) updatewhereclause=yes name=Qty dbname="qty" )
 )
text(band=header alignment="2" text="Tom~'s ~"total~"" border="0" color="33554432" x="9" y="8" height="64" width="320" html.valueishtml="0"  name=amount_t visible="1"  font.face="Arial" font.height="-9" font.weight="400"  font.family="2" font.pitch="2" font.charset="0" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="1" tabsequence=10 border="0" color="33554432" x="9" y="8" height="76" width="320" format="0.00" html.valueishtml="0"  name=amount visible="1" edit.limit=0 edit.case=any edit.autoselect=yes  font.face="Arial" font.height="-9" font.weight="700" background.mode="1" tag="MONEY" )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="0" x="338" y="8" height="76" width="500" name=item visible="1~tif(isnull(item),0,1)" )
column(band=detail id=3 alignment="1" tabsequence=32766 border="0" color="0" x="850" y="8" height="76" width="200" protect="0~tif(qty>0,1,0)" name=Qty visible="1" )
compute(band=summary alignment="1" expression="sum(amount for all)"border="0" color="33554432" x="9" y="4" height="64" width="320" format="[GENERAL]" html.valueishtml="0"  name=total visible="1" tag="money;TOTAL" )
htmltable(border="1" )
sparse(names="item)~"(" )
export.xml(headgroups="1" includewhitespace="0" metadatatype=0 savemetadata=0 )
)src";

// Every test starts from sales_source freshly loaded. The loops below call SetUp again themselves,
// and reloading drops the objects and rows an earlier case added, so each case starts from the
// saved report.
class ReportModel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(report.load_source(sales_source), ""); }

  void add_row(double amount, const char* item, double qty) {
    // InsertRow(0) gives the new row's number, which the three SetItem calls then use. The name
    // "qty" is expected to reach the column declared as Qty, because names are matched without
    // regard to case, as the Describe cases also show.
    const int32_t row = report.rows().InsertRow(0);
    report.rows().SetItem(row, "amount", amount);
    report.rows().SetItem(row, "item", item);
    report.rows().SetItem(row, "qty", qty);
  }

  pb::report_model report;
};

TEST_F(ReportModel, SourceTextGivesObjectsColumnsAndProperties) {
  struct describe_case {
    const char* request;
    const char* reply;
  };
  // Describe replies "!" for an unknown object or property and for a request that names no
  // property. It replies "?" for a property that exists but was never set, such as item.tag. "#n"
  // addresses columns by their id from 1 to 3, so #0 and #4 give "!". Escapes are undone on
  // reading: ~' gives ', ~" gives ", and ~t gives a tab between a default value and its
  // expression. The objects are listed in source order with their names as written, such as Qty.
  const describe_case cases[] = {
      {"datawindow.objects", "amount_t\tamount\titem\tQty\ttotal"},
      {"DataWindow.Column.Count", "3"},
      {"#1.name", "amount"},
      {"#3.name", "Qty"},
      {"#3.TabSequence", "32766"},
      {"#4.name", "!"},
      {"#0.name", "!"},
      {"#x.name", "!"},
      {"datawindow.color", "16777215"},
      {"amount_t.Text", "Tom's \"total\""},
      {"AMOUNT.font.WEIGHT", "700"},
      {"amount.Band", "detail"},
      {"amount.tag", "MONEY"},
      {"amount.Protect", "0"},
      {"qty.protect", "0\tif(qty>0,1,0)"},
      {"item.Visible", "1\tif(isnull(item),0,1)"},
      {"item.tag", "?"},
      {"item.format", "?"},
      {"total.Expression", "sum(amount for all)"},
      {"total.Band", "summary"},
      {"total.TabSequence", "!"},
      {"amount_t.Expression", "!"},
      {"nosuch.Visible", "!"},
      {"amount.nosuch", "!"},
      {"amount", "!"},
      {"", "!"},
  };
  // Streaming the request names the failing case in the test output.
  for (const describe_case& c : cases) EXPECT_EQ(report.Describe(c.request), c.reply) << c.request;
}

TEST_F(ReportModel, BrokenSourceIsRejectedAndLeavesAnEmptyReport) {
  const char* const broken[] = {
      "column(band=detail name=a x='1' ",          // unbalanced
      "text(band=header text='open name=a_t)",     // quote never closed
      "column(band=detail x=\"!\" name=a)",        // no number
      "text(name=a) text(name=A)",                 // same name twice
      "table(column=(type=char(10) name=a) ) column(band=detail id=5)",  // no such column
  };
  for (const char* source : broken) {
    pb::report_model fresh;
    EXPECT_NE(fresh.load_source(source).find("Line 1  Column "), std::string::npos) << source;
    EXPECT_EQ(fresh.Describe("datawindow.objects"), "") << source;
  }
  // Loading into the already loaded fixture shows that a failed load keeps nothing of the old
  // report: the column count falls from 3 to 0.
  EXPECT_EQ(report.load_source("text(name=a"), "Line 1  Column 1: incorrect syntax.");
  EXPECT_EQ(report.Describe("datawindow.column.count"), "0");
}

TEST_F(ReportModel, ModifyStatements) {
  struct modify_case {
    const char* statements;
    const char* reply;
    const char* request;  // read afterwards
    const char* value;
  };
  // Statements may be separated by any whitespace, including a tab. Keywords, object names and
  // property names match without regard to case, and band names are stored in lower case ("Detail"
  // reads back as "detail"). Only text and compute can be created; line and destroy are unknown
  // keywords. A name differing only in case from an existing one ("Amount") is taken. The name
  // property cannot be set. A failing case leaves the value from the source, so amount.x still
  // reads 9.
  const modify_case cases[] = {
      {"", "", "datawindow.objects", "amount_t\tamount\titem\tQty\ttotal"},
      {" \t\r\n ", "", "datawindow.objects", "amount_t\tamount\titem\tQty\ttotal"},
      {"amount.Visible=0 ", "", "amount.visible", "0"},
      {"AMOUNT.x = '120'\tamount.Font.Weight=400", "", "amount.x", "120"},
      {"DataWindow.Color = '255'", "", "datawindow.color", "255"},
      {"amount.Format='#,##0.00'", "", "amount.format", "#,##0.00"},
      {"amount_t.Text='It~'s'", "", "amount_t.text", "It's"},
      {"amount_t.Text='\x81\x7e~'\x81\x7e'", "", "amount_t.text", "\x81\x7e'\x81\x7e"},
      {"CREATE compute(band=detail expression='amount*2' name=twice x='1')", "", "twice.expression", "amount*2"},
      {"create TEXT(band=Header text=\"a ~\"b~\"\" name=t1 x='5')", "", "t1.text", "a \"b\""},
      {"Create Text(band=footer text='x' name=t2)", "", "t2.band", "footer"},
      {"create text(band=Detail text='x' name=t5)", "", "t5.band", "detail"},
      {"create compute(band=detail expression='1' name=Amount)", "Line 1  Column 1: object name already exists.",
       "datawindow.objects", "amount_t\tamount\titem\tQty\ttotal"},
      {"create text(band=Header x='!' name=t3)", "Line 1  Column 1: invalid value.", "t3.x", "!"},
      {"create line(band=detail name=l1)", "Line 1  Column 1: unknown keyword.", "l1.x", "!"},
      {"destroy amount", "Line 1  Column 1: unknown keyword.", "amount.visible", "1"},
      {"nosuch.Visible=0", "Line 1  Column 1: unknown object.", "amount.visible", "1"},
      {"amount.nosuch=1", "Line 1  Column 1: unknown property.", "amount.visible", "1"},
      {"amount.name=other", "Line 1  Column 1: unknown property.", "amount.name", "amount"},
      {"amount.x=abc", "Line 1  Column 1: invalid value.", "amount.x", "9"},
      {"DataWindow.Color='red'", "Line 1  Column 1: invalid value.", "datawindow.color", "16777215"},
      {"create text(band=header name=t4", "Line 1  Column 1: incorrect syntax.", "t4.band", "!"},
      {"amount.Format='0.00", "Line 1  Column 1: incorrect syntax.", "amount.format", "0.00"},
      {"create compute(expression=sum((amount) name=c)", "Line 1  Column 1: incorrect syntax.", "c.band", "!"},
      {"amount.Visible", "Line 1  Column 1: incorrect syntax.", "amount.visible", "1"},
      {"amount.Visible=", "Line 1  Column 1: incorrect syntax.", "amount.visible", "1"},
      {"=0", "Line 1  Column 1: incorrect syntax.", "amount.visible", "1"},
      {")))", "Line 1  Column 1: incorrect syntax.", "amount.visible", "1"},
  };
  for (const modify_case& c : cases) {
    // Without this reset, a value left by an earlier case could hide a case that should have
    // changed nothing.
    SetUp();
    EXPECT_EQ(report.Modify(c.statements), c.reply) << c.statements;
    EXPECT_EQ(report.Describe(c.request), c.value) << c.statements;
  }
}

// Statements before a failing one stay applied; it and the ones after it
// are not applied.
TEST_F(ReportModel, ModifyStopsAtTheFirstFailingStatement) {
  // Lines are counted at each newline and columns from 1 within the line. After the 10 characters
  // of "qty.x='1' ", the statement nosuch.Visible=0 starts at column 11. The total.Visible=0 and
  // create statements after it are not applied.
  const std::string reply = report.Modify(
      "amount.Visible=0 item.Visible=0\nqty.x='1' nosuch.Visible=0 total.Visible=0 create text(name=late)");
  EXPECT_EQ(reply, "Line 2  Column 11: unknown object.");
  EXPECT_EQ(report.Describe("amount.visible"), "0");
  EXPECT_EQ(report.Describe("item.visible"), "0");
  EXPECT_EQ(report.Describe("qty.x"), "1");
  EXPECT_EQ(report.Describe("total.visible"), "1");
  EXPECT_EQ(report.Describe("late.name"), "!");

  // "total.Visible=0 " takes 16 characters, so the statement with the unclosed value is reported
  // at column 17, while the first statement keeps its effect.
  EXPECT_EQ(report.Modify("total.Visible=0 total.Visible=(("), "Line 1  Column 17: incorrect syntax.");
  EXPECT_EQ(report.Describe("total.visible"), "0");
}

TEST_F(ReportModel, LargeAndDeepTextsEnd) {
  std::string many;
  // One text holds 100000 create statements, and all are accepted with an empty reply. The
  // settings loop below then sets a property on each of those objects in a single Modify.
  for (int i = 0; i < 100000; ++i) many += "create text(band=detail text='x' name=t" + std::to_string(i) + ") ";
  EXPECT_EQ(report.Modify(many), "");
  EXPECT_EQ(report.Describe("t99999.band"), "detail");
  std::string settings;
  for (int i = 0; i < 100000; ++i) {
    settings += 't';
    settings += std::to_string(i);
    settings += ".Visible=0 ";
  }
  EXPECT_EQ(report.Modify(settings), "");
  EXPECT_EQ(report.Describe("t54321.visible"), "0");

  const std::string deep = "create text(name=d text=" + std::string(100000, '(');
  EXPECT_EQ(report.Modify(deep), "Line 1  Column 1: incorrect syntax.");
  EXPECT_EQ(report.Modify(std::string(100000, '~')), "Line 1  Column 1: incorrect syntax.");
  EXPECT_EQ(report.Modify("amount.tag='" + std::string(100000, '~')), "Line 1  Column 1: incorrect syntax.");
}

// Figures are computed and rounded in decimal, with halves going away from zero. 2.675*1 shows as
// 2.68 and -2.675*1 as -2.68, and 2.70*-0.5 gives exactly -1.35.
TEST_F(ReportModel, ComputedFiguresAreDecimalAndRoundHalvesAwayFromZero) {
  struct figure_case {
    double amount;
    const char* expression;
    const char* format;
    const char* shown;
  };
  // Binary floating point gives 2.67, 2.29 and 8.58 for the first three.
  const figure_case cases[] = {
      {2.675, "amount*1", "0.00", "2.68"},     {2.70, "amount*0.85", "0.00", "2.30"},
      {10.10, "amount * 0.85", "0.00", "8.59"}, {-2.675, "amount*1", "0.00", "-2.68"},
      {2.70, "amount*-0.5", "0.00", "-1.35"},  {0.004, "amount*1", "0.00", "0.00"},
      {12.5, "amount*1.2", "0", "15"},         {12.5, "amount*1.2", "", "15"},
      {1234567.891, "amount*0.85", "0.00", "1049382.71"},
      {2.675, "amount*1", "[GENERAL]", "2.675"},
      // Exact products with more digits than a decimal keeps.
      {0.5, "amount*0.2499999999999999999999999999", "0.00", "0.12"},
      {0.5, "amount*0.2499999999999999999999999999", "[GENERAL]", "0.125"},
      {1e12, "amount*0.1234567890123449999999999999", "0.00", "123456789012.34"},
      {1e12, "amount*0.1234567890123449999999999999", "[GENERAL]", "123456789012.3449999999999999"},
  };
  // Traced cases: 2.70*0.85 is 2.295, which rounds to 2.30. 10.10*0.85 is 8.585, which gives 8.59.
  // 1234567.891*0.85 is 1049382.70735, which gives 1049382.71. For 0.5 times the 28-digit factor,
  // [GENERAL] shows 0.125, yet "0.00" shows 0.12. The two places are therefore rounded from the
  // exact product 0.12499…95, not from the shorter figure [GENERAL] shows.
  for (const figure_case& c : cases) {
    add_row(0, "x", 1);
    // Rows number from 1. After the reload, add_row's row is row 1, and its amount of 0 is
    // replaced by the case's amount.
    report.rows().SetItem(1, "amount", c.amount);
    // The compute f is made anew for each case with that case's format. An empty format gives the
    // same "15" as "0" does.
    report.Modify("create compute(band=detail expression='" + std::string(c.expression) + "' name=f format='" +
                  c.format + "')");
    EXPECT_EQ(report.display_text(1, "f"), c.shown) << c.amount << " " << c.expression << " " << c.format;
    // Reloading removes f. Without it, the next case's create would fail with "object name already
    // exists."
    SetUp();
  }
  report.Modify("create compute(band=detail expression='sum(amount for all)' name=s)");
  // A compute with an aggregate gets no figure from display_text, neither before any row exists
  // nor after one is added.
  EXPECT_EQ(report.display_text(1, "s"), std::nullopt) << "no row yet";
  add_row(3, "y", 1);
  EXPECT_EQ(report.display_text(1, "s"), std::nullopt) << "evaluated elsewhere";
  // A column's figure uses the format from the source, "0.00", so 3 shows as 3.00. Row 2 does not
  // exist, so it gives nothing.
  EXPECT_EQ(report.display_text(1, "amount"), "3.00");
  EXPECT_EQ(report.display_text(1, "item"), "y");
  EXPECT_EQ(report.display_text(2, "amount"), std::nullopt);
}

// An amount reads as the shortest decimal that gives back the stored double
// (what the database wrote), not as that double's exact binary value: 1e23 is
// stored as 99999999999999991611392. Expected figures: Python's decimal
// module on repr() of the double, Decimal(repr(x)) * Decimal("0.85")
// quantized to 0.01 with ROUND_HALF_UP.
TEST_F(ReportModel, AmountsReadAsTheShortestDecimalOfTheStoredDouble) {
  struct amount_case {
    double amount;
    const char* read;   // "amount*1" shown plainly; nullptr: none
    const char* at_85;  // "amount*0.85" shown as "0.00"; nullptr: none
  };
  // 1e23*0.85 starts from 100000000000000000000000 rather than the stored binary value, which
  // gives 85000000000000000000000.00. 2^54*0.85 is 15312238733059686.4. -2.675*0.85 is -2.27375,
  // which gives -2.27. 0.1*0.85 is 0.085, which rounds away from zero to 0.09. 1e-7 reads as
  // 0.0000001, with no exponent. 1e28 has 29 digits, so neither compute shows a figure.
  const amount_case cases[] = {
      {1e23, "100000000000000000000000", "85000000000000000000000.00"},
      {-1e23, "-100000000000000000000000", "-85000000000000000000000.00"},
      {3e25, "30000000000000000000000000", "25500000000000000000000000.00"},
      {2.5e27, "2500000000000000000000000000", "2125000000000000000000000000.00"},
      {92233720368547400.0, "92233720368547400", "78398662313265290.00"},
      {18014398509481984.0, "18014398509481984", "15312238733059686.40"},  // 2^54
      {1e28, nullptr, nullptr},  // 29 digits: more than a decimal holds
      {123456.789, "123456.789", "104938.27"},
      {-2.675, "-2.675", "-2.27"},
      {0.1, "0.1", "0.09"},
      {1e-7, "0.0000001", "0.00"},
  };
  // A null pointer in the table becomes nullopt, so it can be compared directly with
  // display_text's optional reply.
  const auto text_or_none = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
  for (const amount_case& c : cases) {
    add_row(0, "x", 1);
    report.rows().SetItem(1, "amount", c.amount);
    // Both computes are made by one Modify, with a space separating the two statements.
    report.Modify("create compute(band=detail expression='amount*1' name=r format='[GENERAL]') "
                  "create compute(band=detail expression='amount*0.85' name=f format='0.00')");
    EXPECT_EQ(report.display_text(1, "r"), text_or_none(c.read)) << c.amount;
    EXPECT_EQ(report.display_text(1, "f"), text_or_none(c.at_85)) << c.amount;
    // Reloading removes r and f, so the next case can create them under the same names.
    SetUp();
  }
}

// Each call reaches the recorder with its name, its argument as text and its reply as text.
// RowCount has no argument and replies "0", since there are no rows. SetRedraw(false) records
// "false" and replies "1". A failing Modify records its error text.
TEST_F(ReportModel, RecorderSeesEveryCallWithItsReply) {
  std::vector<pb::report_call> calls;
  report.set_call_recorder([&calls](const pb::report_call& c) { calls.push_back(c); });
  report.RowCount();
  report.SetRedraw(false);
  report.Describe("amount.X");
  report.Modify("nosuch.x=1");
  const std::vector<pb::report_call> expected = {
      {"RowCount", "", "0"},
      {"SetRedraw", "false", "1"},
      {"Describe", "amount.X", "9"},
      {"Modify", "nosuch.x=1", "Line 1  Column 1: unknown object."},
  };
  EXPECT_EQ(calls, expected);
  // Recording changes nothing: SetRedraw(false) still turns redraw off.
  EXPECT_FALSE(report.redraw());
}

TEST(DwEscape, EveryTextReadsBackFromAQuotedValue) {
  // dw_escape turns each text into a form that fits inside a single-quoted Modify value, so
  // Describe returns the original unchanged, including the empty text and a tab.
  for (const std::string text : {"Tom's", "~'\"~~", "\x81\x7e'", "\x81\x7e~", "\x81", "", "\t"}) {
    pb::report_model report;
    ASSERT_EQ(report.load_source("text(name=t)"), "");
    ASSERT_EQ(report.Modify("t.Text='" + pb::dw_escape(text) + "'"), "") << text;
    EXPECT_EQ(report.Describe("t.text"), text);
  }
}

TEST(Decimal, TextAndLimits) {
  // times returns an optional, which is dereferenced here. text drops trailing zeros, so 85*0.01
  // is "0.85" and 120*0.01 is "1.2". from_text ignores the spaces around the digits.
  EXPECT_EQ(pb::decimal::from_text("85").times(*pb::decimal::parse("0.01"))->text(), "0.85");
  EXPECT_EQ(pb::decimal::from_text(" 120 ").times(*pb::decimal::parse("0.01"))->text(), "1.2");
  // 100.00*0.01 equals decimal(1), so equality compares values and not the number of places.
  EXPECT_EQ(pb::decimal::from_text("100.00").times(*pb::decimal::parse("0.01")), pb::decimal(1));
  // from_text yields 0 for exponent notation and for text that is not a number.
  EXPECT_EQ(pb::decimal::from_text("1e3"), pb::decimal(0));
  EXPECT_EQ(pb::decimal::from_text("abc"), pb::decimal(0));
  // Twenty-nine digits are too many for parse, which gives nullopt, while 28 nines parse.
  EXPECT_EQ(pb::decimal::parse(std::string(29, '9')), std::nullopt);
  const pb::decimal big = *pb::decimal::parse(std::string(28, '9'));
  // Twenty-eight nines squared would need 56 digits, so times gives nullopt.
  EXPECT_EQ(big.times(big), std::nullopt);
  // Halving 28 nines gives 4999…9.5, which fixed_text(0) rounds away from zero to 5 followed by 27
  // zeros.
  EXPECT_EQ(big.times(*pb::decimal::parse("0.5"))->fixed_text(0), std::string("5").append(27, '0'));
  // -0.001 rounded to two places is zero and is written "0.00", without a minus sign.
  EXPECT_EQ(pb::decimal::parse("-0.001")->fixed_text(2), "0.00");
}

}  // namespace
