// Rows, items and searches of the DataStore model.
#include "platform/pb/datastore.h"

#include <gtest/gtest.h>

namespace {

// Definition names are matched without regard to case, as the upper-case name in the next test
// shows.
pb::datastore counter_store() { return pb::datastore("retail_d_opendrawer_number"); }

// Columns are numbered from 1; an unknown definition makes SetDataObject and InsertRow return -1
// and leaves no rows.
TEST(DataStore, BindsKnownDefinitionsOnly) {
  pb::datastore print("RETAIL_D_PRINTSTRING");
  EXPECT_EQ(print.ColumnNumber("print_string"), 1);
  EXPECT_EQ(counter_store().ColumnNumber("open_number"), 3);

  pb::datastore unknown;
  EXPECT_EQ(unknown.SetDataObject("d_no_such_window"), -1);
  EXPECT_EQ(unknown.InsertRow(0), -1);
  EXPECT_EQ(unknown.RowCount(), 0);
}

TEST(DataStore, InsertsAppendsAndDeletesRows) {
  pb::datastore ds("retail_d_printstring");
  // InsertRow(0) appends and returns the new row's number; InsertRow(n) inserts before row n, and
  // rows count from 1.
  EXPECT_EQ(ds.InsertRow(0), 1);
  EXPECT_EQ(ds.SetItem(1, "print_string", "last"), 1);
  EXPECT_EQ(ds.InsertRow(1), 1);  // before the first row
  EXPECT_EQ(ds.SetItem(1, "print_string", "first"), 1);
  EXPECT_EQ(ds.InsertRow(0), 3);
  // 5 is past the two rows there, and -1 is never a row, so both give -1.
  EXPECT_EQ(ds.InsertRow(5), -1);
  EXPECT_EQ(ds.InsertRow(-1), -1);

  EXPECT_EQ(ds.RowCount(), 3);
  EXPECT_EQ(ds.GetItemString(1, "print_string"), "first");
  EXPECT_EQ(ds.GetItemString(2, "print_string"), "last");
  EXPECT_EQ(ds.GetItemString(3, "print_string"), std::nullopt);  // a new row holds nulls

  EXPECT_EQ(ds.DeleteRow(1), 1);
  // With two rows left, row 3 does not exist.
  EXPECT_EQ(ds.DeleteRow(3), -1);
  EXPECT_EQ(ds.GetItemString(1, "print_string"), "last");
  // Reset returns 1 and empties the store.
  EXPECT_EQ(ds.Reset(), 1);
  EXPECT_EQ(ds.RowCount(), 0);
}

// open_number takes only numbers and cashier_id only text; an empty item, which is null, fits any
// column, and row 0, row 2 and an unknown column are all refused.
TEST(DataStore, SetItemRefusesWrongRowColumnOrKind) {
  pb::datastore ds = counter_store();
  ds.InsertRow(0);
  struct {
    int32_t row;
    std::string column;
    pb::item value;
    int32_t expected;
  } cases[] = {
      {1, "open_number", pb::item{3.0}, 1},
      {1, "OPEN_NUMBER", pb::item{4.0}, 1},  // names match without regard to case
      {1, "open_number", pb::item{std::string("3")}, -1},
      {1, "cashier_id", pb::item{7.0}, -1},
      {1, "cashier_id", pb::item{}, 1},
      {2, "cashier_id", pb::item{std::string("x")}, -1},
      {0, "cashier_id", pb::item{std::string("x")}, -1},
      {1, "no_column", pb::item{std::string("x")}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ds.SetItem(c.row, c.column, c.value), c.expected) << c.row << " " << c.column;
  }
  // 4.0 is the last value stored; reading a column as the other kind gives nullopt, as does the
  // null now held in cashier_id.
  EXPECT_EQ(ds.GetItemDecimal(1, "open_number"), 4.0);
  EXPECT_EQ(ds.GetItemString(1, "open_number"), std::nullopt);
  EXPECT_EQ(ds.GetItemDecimal(1, "cashier_id"), std::nullopt);
}

// Each condition is compared as a value, so the text with a quote matches only its own row 2 and
// finds no other cashier.
TEST(DataStore, FindComparesValuesNotAnExpression) {
  pb::datastore ds = counter_store();
  const std::string tricky = "7' or cashier_id='1";
  const char* cashiers[] = {"1", tricky.c_str(), "", "7"};
  for (const char* cashier : cashiers) {
    int32_t row = ds.InsertRow(0);
    // The row number InsertRow returns is where the values go.
    ds.SetItem(row, "oper_date", "2026-12-14");
    ds.SetItem(row, "cashier_id", cashier);
  }
  auto find = [&](const std::string& cashier) {
    return ds.FindEqual({{"oper_date", pb::item{std::string("2026-12-14")}}, {"cashier_id", pb::item{cashier}}}, 1,
                        ds.RowCount());
  };
  EXPECT_EQ(find("1"), 1);
  EXPECT_EQ(find(tricky), 2);
  EXPECT_EQ(find(""), 3);
  EXPECT_EQ(find("7"), 4);
  EXPECT_EQ(find("8"), 0);
  EXPECT_EQ(ds.FindEqual({{"cashier_id", pb::item{std::string("7")}}}, 1, 3), 0);  // end is inclusive
  // A start of 2 skips row 1, and an end past the row count still finds row 4.
  EXPECT_EQ(ds.FindEqual({{"cashier_id", pb::item{std::string("7")}}}, 2, 99), 4);
  // An unknown column gives -1, not 0.
  EXPECT_EQ(ds.FindEqual({{"no_column", pb::item{}}}, 1, 4), -1);
  // A null item equals only null, not the empty text.
  EXPECT_EQ(ds.FindEqual({{"other1", pb::item{std::string()}}}, 1, 4), 0);
  EXPECT_EQ(ds.FindEqual({{"other1", pb::item{}}}, 1, 4), 1);
}

}  // namespace
