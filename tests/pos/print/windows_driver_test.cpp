/*
 * Prints receipts through the Windows-driver model into a PDF file and reads the text back. For
 * this model, of_print_header, of_print and of_print_footer append rows to gds_printfile. The
 * tests show that of_print_footer then prints the whole buffer, as of_print_win does directly.
 * printed() normalises the extracted lines, because the PDF text reader only estimates gaps. The
 * buffer is not emptied after printing, so a second receipt prints again together with the first.
 */
#include "tests/pos/print/print_support.h"
#include "tests/pos/print/receipt_fixture.h"

#include "platform/pb/pbstring.h"
#include "platform/pb/printjob.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using lines = std::vector<std::string>;
using print_test::sp;

class WindowsDriver : public print_test::receipt_fixture {
 protected:
  // A GUI application must exist before printing, and print output is redirected to a temporary
  // PDF. Width 24 applies to every test unless one sets its own.
  void SetUp() override {
    receipt_fixture::SetUp();
    print_test::ensure_gui_application();
    pdf_ = print_test::temp_pdf_path("windows_driver");
    pb::set_print_output_file(pdf_);
    func.gs_printertype = "使用Windows驱动打印机";
    func.gi_prt_len = 24;
  }
  void TearDown() override {
    // The redirect is undone before the file is removed.
    pb::set_print_output_file("");
    std::filesystem::remove(pdf_);
    receipt_fixture::TearDown();
  }

  // The PDF's lines with the blanks around them removed and runs of blanks
  // inside shown as one (the text reader only estimates wide gaps).
  lines printed() const {
    lines got = print_test::pdf_lines(pdf_);
    for (auto& line : got) {
      line = pb::Trim(line);
      // Each pass removes one blank of a double blank until none is left.
      for (size_t gap = line.find("  "); gap != std::string::npos; gap = line.find("  ")) line.erase(gap, 1);
    }
    return got;
  }

  // After of_print_footer returns, the PDF already holds the receipt, as the tests that call
  // printed() right after show.
  void print_receipt(const std::string& title, const std::vector<std::string>& items) {
    func.gs_title = title;
    func.of_print_header();
    for (const auto& item : items) func.of_print(item);
    func.of_print_footer(true);
  }

  std::string pdf_;
};

TEST_F(WindowsDriver, WholeReceiptPrintsAsOneJobAndNoPortIsUsed) {
  func.gs_footer = "谢谢光临~n欢迎再来";
  func.gs_footinfo = "No.0001";
  set_pos_key("emptyline", "1");
  print_receipt("收银小票", {"Tea      2    12.00", "Rice     1     3.50", "合计:15.50元"});

  EXPECT_TRUE(recorder->events().empty());
  // Five rows: header, three items and footer.
  EXPECT_EQ(func.gds_printfile->RowCount(), 5);
  // The footer is one row: no Chinese-mode codes and no cut code (gs_cut "1").
  const std::string LF = "\n";
  // (24 − 8) / 2 = 8 blanks around each line, the information line gets 24 − 7 = 17 blanks before
  // it, and "emptyline" 1 adds the final line feed.
  EXPECT_EQ(buffer_rows().back(), LF + sp(8) + "谢谢光临" + sp(8) + LF + sp(8) + "欢迎再来" + sp(8) + LF +
                                      sp(17) + "No.0001" + LF);
  EXPECT_EQ(printed(), (lines{"收银小票", "", "Tea 2 12.00", "Rice 1 3.50", "合计:15.50元", "",
                              "谢谢光临", "欢迎再来", "No.0001"}));
}

TEST_F(WindowsDriver, BlankRowsPrintEmptyLinesAndNullRowsNothing) {
  func.of_print(std::string("A"));
  func.of_print(std::string("    "));
  func.of_print(std::vector<std::optional<std::string>>{std::nullopt});
  func.of_print(std::string("B"));
  func.of_print_win();

  // The row of four blanks prints as an empty line, and the null row prints nothing.
  EXPECT_EQ(printed(), (lines{"A", "", "B"}));
  // Four rows: "A", the blanks, the null row and "B".
  EXPECT_EQ(func.gds_printfile->RowCount(), 4);  // printing keeps the rows
}

TEST_F(WindowsDriver, SecondReceiptWithoutEmptyingTheBufferPrintsBoth) {
  set_pos_key("emptyline", "0");
  print_receipt("", {"first"});
  EXPECT_EQ(printed(), (lines{"first"}));

  // The first receipt's rows are still buffered, so this print repeats it.
  print_receipt("", {"second"});
  // Each receipt adds an empty header row and an empty footer row.
  EXPECT_EQ(printed(), (lines{"first", "", "", "second"}));
}

TEST_F(WindowsDriver, CentredTitleLinesUpWithBytePaddedText) {
  func.gi_prt_len = 10;
  func.gs_title = "AB";
  // Width 10 leaves 8 blanks around "AB", 4 on each side.
  func.of_print_header();         // "    AB    " and a line feed
  func.of_print(std::string("    AB"));
  func.of_print(std::string("AB"));
  func.of_print_win();

  const auto words = print_test::pdf_words(pdf_);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_NEAR(words[0].x, words[1].x, 0.5);
  // The centred title must start where "    AB" starts, and more than 10 units to the right of the
  // unpadded "AB".
  EXPECT_GT(words[0].x, words[2].x + 10);
}

}  // namespace
