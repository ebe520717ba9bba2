// Money objects at the operator's report scale, on reports loaded from
// DataWindow source text: the exact Describe/Modify sequence the report
// sees, the report's state afterwards and its figures, the rates that leave
// a report unchanged, and both the control and the DataWindowChild.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/pb/datawindowchild.h"
#include "platform/pbui/datawindow.h"
#include "platform/pbui/runtime.h"
#include "tests/pos/settings/settings_fixture.h"

namespace {

// A detail money column with its header (whose text holds an apostrophe), a
// non-money column, a summary compute and a footer column named with capitals.
const char* const sales_source = R"src(release 9;
datawindow(units=0 color=16777215 processing=0 )
header(height=80 color="536870912" )
detail(height=76 color="536870912" )
summary(height=80 color="536870912" )
footer(height=80 color="536870912" )
table(column=(type=decimal(2) name=amount dbname="amount" )
 column=(type=char(20) name=item dbname="item" )
 column=(type=decimal(2) name=Fee dbname="fee" )
 )
text(band=header alignment="2" text="Tom's amount" border="0" color="33554432" x="9" y="8" height="64" width="320" name=amount_t visible="1" font.face="Arial" font.height="-9" font.weight="400" background.mode="1" )
column(band=detail id=1 alignment="1" tabsequence=10 border="0" color="33554432" x="9" y="8" height="76" width="320" format="0.00" name=amount visible="1" font.weight="700" tag="MONEY" )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="0" x="338" y="8" height="76" width="500" name=item visible="1" tag="name" )
compute(band=summary alignment="1" expression="sum(amount for all)"border="0" color="255" x="9" y="4" height="64" width="320" format="0.00" name=total visible="1" tag="money;TOTAL" )
column(band=footer id=3 alignment="1" border="0" color="0" x="850" y="4" height="64" width="200" name=Fee visible="1" tag="MONEY" )
)src";

// Each test starts from a window built from sales_source, operator "op7" and an empty parameter
// table. set_rate stores the rate under "op7_rpt_scale", the operator id followed by "_rpt_scale".
class OutputDiscount : public SettingsFixture {
 protected:
  void SetUp() override {
    // The database is connected before fresh_report, because fresh_report deletes from
    // pos_sys_parameter.
    SettingsFixture::SetUp();
    connect_database();
    f().gs_operid = "op7";
    fresh_report();
  }

  // A new data window on the sales report, no rate stored, no calls recorded.
  void fresh_report() {
    // Replacing dw_ drops the previous window, so loop tests can call fresh_report once per case
    // and start from the unchanged source.
    dw_ = std::make_unique<pb::ui::datawindow>();
    std::string error;
    // A failing ASSERT here returns only from fresh_report, not from the test; gtest aborts just
    // the helper that holds a fatal assertion.
    ASSERT_EQ(dw_->Create(sales_source, error), 1) << error;
    // With no row stored, the report behaves as at rate 100 and is left untouched, as the "no row"
    // case shows.
    run("DELETE FROM pos_sys_parameter");
    // The new window has no recorder yet, so both lists stay empty until record_calls is called
    // again.
    calls.clear();
    modify_replies.clear();
  }
  void TearDown() override {
    // The window is released first, then the runtime is reset, then the base fixture tears down.
    dw_.reset();
    pb::ui::current_runtime().reset();
    SettingsFixture::TearDown();
  }

  void set_rate(const char* value) {
    // A null pointer stores a NULL value, used by the "NULL" case. Other texts are stored exactly
    // as given, blanks included, as with " 85 ".
    run("INSERT INTO pos_sys_parameter (vch_parameter, vch_value, vch_explain) VALUES ('op7_rpt_scale', ?, '')",
        {value == nullptr ? pb::value() : pb::value(std::string(value))});
  }

  void add_row(double amount, const char* item, double fee) {
    // InsertRow(0) appends, so rows are numbered 1, 2, 3 in the order they are added; shown(1,
    // ...) therefore reads the first row added.
    pb::datastore& rows = dw().report()->rows();
    const int32_t row = rows.InsertRow(0);
    rows.SetItem(row, "amount", amount);
    rows.SetItem(row, "item", item);
    // The item is named "fee" in lower case, although the table column and footer object are named
    // Fee.
    rows.SetItem(row, "fee", fee);
  }

  // Every call the report sees from now on, as "Function(argument)".
  void record_calls() {
    dw().report()->set_call_recorder([this](const pb::report_call& c) {
      calls.push_back(c.function + "(" + c.argument + ")");
      // Modify replies are kept apart so tests can check that each statement was accepted; an
      // empty reply means success.
      if (c.function == "Modify") modify_replies.push_back(c.reply);
    });
  }

  std::string describe(const std::string& request) { return dw().report()->Describe(request); }
  std::optional<std::string> shown(int32_t row, const char* object) { return dw().report()->display_text(row, object); }

  pb::ui::datawindow& dw() { return *dw_; }

  std::vector<std::string> calls;
  std::vector<std::string> modify_replies;

 private:
  std::unique_ptr<pb::ui::datawindow> dw_;
};

// The Describe requests for one object's test and, when it qualifies, its properties.
std::vector<std::string> object_reads(const std::string& name, bool money) {
  // Every object is read for Visible and then tag. Objects that qualify as money get eight more
  // reads, in the exact order the routine asks for them.
  std::vector<std::string> reads = {"Describe(" + name + ".Visible)", "Describe(" + name + ".tag)"};
  if (!money) return reads;
  for (const char* p : {".Band", ".Width", ".height", ".X", ".Y", ".Font.Weight", ".color", ".Alignment"}) {
    reads.push_back("Describe(" + name + p + ")");
  }
  return reads;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

const char* const summary_copies =
    "CREATE compute(band=summary alignment='1' expression='total*0.85' border='0' color='255' x='9' y='4' "
    "height='64' width='320'  moveable=0 name=total_discount font.height='-9' Font.Weight='400' "
    "background.mode='1') "
    "CREATE compute(band=footer alignment='1' expression='fee*0.85' border='0' color='0' x='850' y='4' "
    "height='64' width='200'  moveable=0 name=fee_discount font.height='-9' Font.Weight='400' "
    "background.mode='1') ";

// There are two passes over the objects. Pass 1 only reads. Pass 2 re-reads the object list and
// creates the detail copy and its header text at once. It hides each money source right after
// reading it. Copies for the summary and footer are deferred to one combined Modify at the end.
std::vector<std::string> rate_85_sequence() {
  std::vector<std::string> expected = {"RowCount()", "SetRedraw(false)", "Describe(datawindow.objects)"};
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 2) expected.push_back("Describe(datawindow.objects)");
    // The header text amount_t has no MONEY tag, so it gets only the two test reads.
    append(expected, object_reads("amount_t", false));
    append(expected, object_reads("amount", true));
    if (pass == 2) {
      // The factor 0.85 is the stored rate 85 divided by 100. The header copy takes the seven
      // properties read from amount_t. The apostrophe in "Tom's" is written as ~' so the statement
      // parses. Source and header are hidden in one Modify.
      append(expected,
             {"Modify( CREATE compute(band=detail alignment='1' expression='amount*0.85' border='0' color='33554432' "
              "x='9' y='8' height='76' width='320'  moveable=0 name=amount_discount font.height='-9' "
              "Font.Weight='700' background.mode='1') )",
              "Describe(amount_t.Text)", "Describe(amount_t.Y)", "Describe(amount_t.color)",
              "Describe(amount_t.height)", "Describe(amount_t.Alignment)", "Describe(amount_t.Width)",
              "Describe(amount_t.X)",
              "Modify(create text(band=Header color='33554432' alignment='2'  moveable=0 x='9' y='8' height='64' "
              "width='320' text='Tom~'s amount' name=amount_discount_t  font.height='-9' background.mode='1') )",
              "Modify(amount.Visible=0 amount_t.Visible=0 )"});
    }
    // item's tag "name" does not qualify. total's "money;TOTAL" and Fee's "MONEY" do. The names
    // are read in lower case, e.g. fee.
    append(expected, object_reads("item", false));
    append(expected, object_reads("total", true));
    if (pass == 2) expected.push_back("Modify(total.Visible=0 )");
    append(expected, object_reads("fee", true));
    if (pass == 2) expected.push_back("Modify(fee.Visible=0 )");
  }
  // The final statements set the formats: total and fee first, then amount. Counting all Modify
  // calls gives 3 for the detail copy, 2 hides, the batch and the formats, which is 7.
  append(expected, {std::string("Modify(") + summary_copies + ")",
                    "Modify(total_discount.Format='0.00' fee_discount.Format='0.00' amount_discount.Format='0.00' )",
                    "SetRedraw(true)"});
  return expected;
}

TEST_F(OutputDiscount, Rate85RebuildsTheMoneyObjectsInThisOrder) {
  set_rate("85");
  add_row(100, "tea", 10.10);
  add_row(2.70, "cake", 0);
  add_row(0.01, "mint", 3);
  record_calls();
  f().of_output_discount(dw());

  EXPECT_EQ(calls, rate_85_sequence());
  // The seven replies are the seven Modify calls counted in rate_85_sequence.
  EXPECT_EQ(modify_replies, std::vector<std::string>(7, "")) << "every statement is valid, the apostrophe included";
  // Repainting is switched back on by the last call, SetRedraw(true).
  EXPECT_TRUE(dw().report()->redraw());
}

TEST_F(OutputDiscount, AfterwardsSourcesAreHiddenAndCopiesShowTheScaledFigures) {
  set_rate("85");
  add_row(100, "tea", 10.10);
  add_row(2.70, "cake", 0);
  add_row(0.01, "mint", 3);
  f().of_output_discount(dw());

  // Originals keep their order and Fee its capital; copies follow in creation order, the detail
  // copy and its header first.
  EXPECT_EQ(describe("datawindow.objects"),
            "amount_t\tamount\titem\ttotal\tFee\tamount_discount\tamount_discount_t\ttotal_discount\tfee_discount");
  for (const char* hidden : {"amount", "amount_t", "total", "fee"}) EXPECT_EQ(describe(std::string(hidden) + ".Visible"), "0") << hidden;
  EXPECT_EQ(describe("item.Visible"), "1");
  struct copy_case {
    const char* name;
    const char* band;
    const char* expression;
  };
  const copy_case copies[] = {{"amount_discount", "detail", "amount*0.85"},
                              {"total_discount", "summary", "total*0.85"},
                              {"fee_discount", "footer", "fee*0.85"}};
  for (const copy_case& c : copies) {
    const std::string name = c.name;
    EXPECT_EQ(describe(name + ".band"), c.band);
    EXPECT_EQ(describe(name + ".expression"), c.expression);
    EXPECT_EQ(describe(name + ".format"), "0.00");
    // In Describe, "?" means the property has no value and "!" means the object or property does
    // not exist.
    EXPECT_EQ(describe(name + ".tag"), "?") << "copies carry no tag";
    EXPECT_EQ(describe(name + ".font.height"), "-9");
  }
  EXPECT_EQ(describe("amount_discount.font.weight"), "700");
  EXPECT_EQ(describe("amount_discount_t.band"), "header");
  EXPECT_EQ(describe("amount_discount_t.text"), "Tom's amount");
  EXPECT_EQ(describe("amount_discount_t.x"), "9");
  EXPECT_EQ(describe("total_discount_t.band"), "!") << "no header copy outside the detail band";

  // 2.70 * 0.85 = 2.295 and 10.10 * 0.85 = 8.585 round up; 0.0085 too.
  EXPECT_EQ(shown(1, "amount_discount"), "85.00");
  EXPECT_EQ(shown(2, "amount_discount"), "2.30");
  EXPECT_EQ(shown(3, "amount_discount"), "0.01");
  EXPECT_EQ(shown(1, "fee_discount"), "8.59");
  // Row 3's fee 3 times 0.85 gives 2.55 exactly.
  EXPECT_EQ(shown(3, "fee_discount"), "2.55");
}

TEST_F(OutputDiscount, ARateAbove100ScalesUpAndANegativeOneTurnsTheSign) {
  struct rate_case {
    const char* stored;
    const char* expression;
    const char* figure;  // row 1, amount 12.35
  };
  // The factor is the rate divided by 100, with blanks trimmed. 12.35*1.2=14.82;
  // 12.35*0.855=10.55925 rounds to 10.56; 12.35*-0.5=-6.175 rounds away from zero to -6.18;
  // 12.35*0.85=10.4975 rounds to 10.50.
  const rate_case cases[] = {{"120", "amount*1.2", "14.82"}, {"85.5", "amount*0.855", "10.56"},
                             {"-50", "amount*-0.5", "-6.18"}, {" 85 ", "amount*0.85", "10.50"}};
  for (const rate_case& c : cases) {
    // Each case needs the untouched source, because a report already handled keeps its first
    // copies.
    fresh_report();
    set_rate(c.stored);
    add_row(12.35, "tea", 0);
    f().of_output_discount(dw());
    EXPECT_EQ(describe("amount_discount.expression"), c.expression) << c.stored;
    EXPECT_EQ(shown(1, "amount_discount"), c.figure) << c.stored;
  }
}

TEST_F(OutputDiscount, RatesThatLeaveTheReportUnchanged) {
  struct rate_case {
    const char* label;
    bool stored;
    const char* value;  // null: a NULL value
  };
  // Each of these values leaves the report unchanged, whether it is the default, a literal 100,
  // zero, empty, not numeric, NULL or written in exponent form.
  const rate_case cases[] = {{"no row (default 100)", false, ""}, {"100", true, "100"}, {"100.00", true, "100.00"},
                             {"0", true, "0"},   {"empty", true, ""}, {"abc", true, "abc"},
                             {"NULL", true, nullptr}, {"1e3", true, "1e3"}, {"0.00", true, "0.00"}};
  for (const rate_case& c : cases) {
    fresh_report();
    if (c.stored) set_rate(c.value);
    add_row(1, "tea", 1);
    // The object list is read before recording starts, so this Describe stays out of calls.
    const std::string before = describe("datawindow.objects");
    record_calls();
    f().of_output_discount(dw());
    EXPECT_EQ(calls, std::vector<std::string>{"RowCount()"}) << c.label << ": repainting is not switched";
    EXPECT_EQ(describe("datawindow.objects"), before) << c.label;
  }
}

TEST_F(OutputDiscount, AReportWithoutRowsIsNotTouched) {
  set_rate("85");
  record_calls();
  f().of_output_discount(dw());
  // Even at rate 85, an empty report gets only the row count: no repaint switch and no reads.
  EXPECT_EQ(calls, std::vector<std::string>{"RowCount()"});
}

TEST_F(OutputDiscount, NoQualifyingObjectOnlySwitchesRepaintingAndSendsTwoEmptyTexts) {
  // a is hidden and b's visibility is an expression, not "1". For both, only Visible is read and
  // their tag is never asked. c is visible, but its tag "count" does not qualify.
  const char* const source = R"src(
table(column=(type=decimal(2) name=a) column=(type=decimal(2) name=b) column=(type=decimal(2) name=c))
column(band=detail id=1 name=a visible="0" tag="MONEY" x="1")
column(band=detail id=2 name=b visible="1~tif(b>0,1,0)" tag="MONEY")
column(band=detail id=3 name=c visible="1" tag="count")
)src";
  std::string error;
  ASSERT_EQ(dw().Create(source, error), 1) << error;
  set_rate("85");
  dw().report()->rows().InsertRow(0);
  record_calls();
  f().of_output_discount(dw());
  std::vector<std::string> expected = {"RowCount()", "SetRedraw(false)"};
  for (int pass = 1; pass <= 2; ++pass) {
    expected.push_back("Describe(datawindow.objects)");
    append(expected, {"Describe(a.Visible)", "Describe(b.Visible)"});
    append(expected, object_reads("c", false));
  }
  // Even with no copies, the combined create statement and the format statement are sent, each
  // empty.
  append(expected, {"Modify()", "Modify()", "SetRedraw(true)"});
  EXPECT_EQ(calls, expected);
}

TEST_F(OutputDiscount, DetailMoneyColumnWithoutHeaderStillGetsItsCopy) {
  // The tag "MoneY" qualifies, so the tag test ignores case. No header object exists for Price.
  const char* const source = R"src(
table(column=(type=decimal(2) name=Price))
column(band=detail id=1 name=Price visible="1" tag="MoneY" x="5" width="100")
)src";
  std::string error;
  ASSERT_EQ(dw().Create(source, error), 1) << error;
  set_rate("50");
  dw().report()->rows().InsertRow(0);
  dw().report()->rows().SetItem(1, "price", 9.99);
  record_calls();
  f().of_output_discount(dw());
  // The five replies are the compute, the rejected header text, the hide, the empty batch and the
  // formats.
  ASSERT_EQ(modify_replies.size(), 5u);
  EXPECT_EQ(modify_replies[0], "");
  // Every property read from the missing header object comes back as "!", so the built statement
  // is not valid.
  EXPECT_NE(modify_replies[1], "") << "the header statement built from \"!\" is rejected";
  EXPECT_EQ(std::count(calls.begin(), calls.end(),
                       "Modify(create text(band=Header color='!' alignment='!'  moveable=0 x='!' y='!' height='!' "
                       "width='!' text='!' name=price_discount_t  font.height='-9' background.mode='1') )"),
            1);
  EXPECT_EQ(describe("price.visible"), "0");
  EXPECT_EQ(describe("price_discount.expression"), "price*0.5");
  EXPECT_EQ(describe("price_discount.format"), "0.00");
  EXPECT_EQ(describe("price_discount_t.name"), "!");
  // 9.99 times 0.5 gives 4.995, which rounds up to 5.00.
  EXPECT_EQ(shown(1, "price_discount"), "5.00");
}

TEST_F(OutputDiscount, ASecondCallChangesNothing) {
  set_rate("85");
  add_row(100, "tea", 1);
  f().of_output_discount(dw());
  const std::string objects = describe("datawindow.objects");
  // The stored rate changes to 50, but the report's originals are now hidden and its copies carry
  // no tag. So nothing qualifies, and only the two empty Modify calls are sent.
  run("UPDATE pos_sys_parameter SET vch_value = '50' WHERE vch_parameter = 'op7_rpt_scale'");
  record_calls();
  f().of_output_discount(dw());
  EXPECT_EQ(modify_replies, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Modify()"), 2);
  EXPECT_EQ(describe("datawindow.objects"), objects);
  EXPECT_EQ(describe("amount_discount.expression"), "amount*0.85");
}

TEST_F(OutputDiscount, TheDataWindowChildOverloadWorksOnTheSameReport) {
  set_rate("85");
  add_row(100, "tea", 10.10);
  add_row(2.70, "cake", 0);
  record_calls();
  pb::datawindowchild child(dw().report());
  f().of_output_discount(child);
  // The child is bound to the same report, so the recorder sees the same sequence as through the
  // control.
  EXPECT_EQ(calls, rate_85_sequence());
  EXPECT_EQ(shown(2, "amount_discount"), "2.30");

  pb::datawindowchild unbound;  // its row count is an error (-1): the steps go on and change nothing
  EXPECT_EQ(unbound.RowCount(), -1);
  f().of_output_discount(unbound);
  // Describe on an unbound child answers "!", the DataWindow error text.
  EXPECT_EQ(unbound.Describe("datawindow.objects"), "!");
}

}  // namespace
