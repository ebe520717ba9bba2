/*
 * Tests the print-job functions by sending every job to a PDF file and reading it back with
 * pdftotext. Before each test the fixture makes sure the GUI application exists and points print
 * output at a fresh per-process PDF; afterwards it sets the output back to "" and deletes the
 * file. Each test opens a job, prints texts, closes the job, then compares the PDF's lines or word
 * boxes. Print and PrintClose return 1 on success and -1 for a job number that is unknown or
 * already closed.
 */
#include "platform/pb/printjob.h"
#include "tests/pos/print/print_support.h"

#include "platform/pb/codec.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using lines = std::vector<std::string>;

class PrintJob : public ::testing::Test {
 protected:
  void SetUp() override {
    print_test::ensure_gui_application();
    pdf_ = print_test::temp_pdf_path("printjob");
    pb::set_print_output_file(pdf_);
  }
  void TearDown() override {
    // Resetting the output path keeps later tests from writing into this file.
    pb::set_print_output_file("");
    std::filesystem::remove(pdf_);
  }

  std::string pdf_;
};

TEST_F(PrintJob, PrintsEachTextAsOneLineInThePdf) {
  const int32_t job = pb::PrintOpen();
  ASSERT_GT(job, 0);
  EXPECT_EQ(pb::Print(job, "Receipt 001"), 1);
  EXPECT_EQ(pb::Print(job, "合计:12元"), 1);
  EXPECT_EQ(pb::Print(job, ""), 1);
  EXPECT_EQ(pb::Print(job, "end"), 1);
  EXPECT_EQ(pb::PrintClose(job), 1);

  EXPECT_EQ(print_test::pdf_lines(pdf_), (lines{"Receipt 001", "合计:12元", "", "end"}));
}

TEST_F(PrintJob, LineFeedStartsANewLineAndControlBytesAreNotDrawn) {
  const int32_t job = pb::PrintOpen();
  ASSERT_GT(job, 0);
  // The line feed splits "A" from "B", and the bytes 0x07, 0x1d and 0x0e leave no mark, so "B" and
  // "C" join as "BC".
  pb::Print(job, "\x07" "A\nB\x1d" "C\x0e");
  pb::Print(job, "D");
  pb::PrintClose(job);

  EXPECT_EQ(print_test::pdf_lines(pdf_), (lines{"A", "BC", "D"}));
}

TEST_F(PrintJob, LongJobContinuesOnFurtherPages) {
  const int32_t job = pb::PrintOpen();
  ASSERT_GT(job, 0);
  lines expected;
  // 150 lines spill onto further pages, and every line must still come back in order.
  for (int i = 1; i <= 150; ++i) {
    expected.push_back("line " + std::to_string(i));
    pb::Print(job, expected.back());
  }
  pb::PrintClose(job);

  lines got = print_test::pdf_lines(pdf_);
  // Blank lines pdftotext may put around page breaks are removed before comparing.
  std::erase(got, std::string());
  EXPECT_EQ(got, expected);
}

TEST_F(PrintJob, UnknownJobNumbersFail) {
  EXPECT_EQ(pb::Print(-1, "x"), -1);
  EXPECT_EQ(pb::PrintClose(-1), -1);
  const int32_t job = pb::PrintOpen();
  ASSERT_GT(job, 0);
  EXPECT_EQ(pb::PrintClose(job), 1);
  EXPECT_EQ(pb::Print(job, "after close"), -1);
  EXPECT_EQ(pb::PrintClose(job), -1);
}

TEST_F(PrintJob, WithoutADefaultPrinterTheJobFailsQuietly) {
  // With no output file the job goes to the default printer; pointing CUPS_SERVER at a missing
  // socket leaves none to reach, and the variable is removed right after the open.
  pb::set_print_output_file("");
  ::setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  const int32_t job = pb::PrintOpen();
  ::unsetenv("CUPS_SERVER");
  if (job > 0) {
    pb::PrintClose(job);
    GTEST_SKIP() << "this machine has a reachable default printer";
  }
  EXPECT_EQ(job, -1);
  EXPECT_EQ(pb::Print(job, "x"), -1);
  EXPECT_EQ(pb::PrintClose(job), -1);
}

TEST_F(PrintJob, ChineseCharacterTakesTwoColumnsOfTheFixedPitchFont) {
  const int32_t job = pb::PrintOpen();
  ASSERT_GT(job, 0);
  pb::Print(job, "中文 AB");
  pb::Print(job, "abcd AB");
  pb::Print(job, "iiii AB");
  pb::PrintClose(job);

  const auto words = print_test::pdf_words(pdf_);
  // Each line has two words. Two Chinese characters are four bytes, as wide as "abcd", so the
  // three "AB" words start at the same x only if each character takes two columns.
  ASSERT_EQ(words.size(), 6u);
  EXPECT_EQ(words[0].text, "中文");
  for (size_t i : {1u, 3u, 5u}) EXPECT_EQ(words[i].text, "AB");
  EXPECT_NEAR(words[1].x, words[3].x, 0.5);  // a column is about 6 points
  EXPECT_NEAR(words[3].x, words[5].x, 0.5);
  EXPECT_LT(words[0].y, words[2].y);
}

// 0x80 and 0xFF start no double-byte character: each is one column, and the
// byte after it keeps its own column and the narrow font.
TEST_F(PrintJob, BytesOutsideTheLeadRangeTakeOneColumnAndLeaveTheNextByteAlone) {
  const int32_t job = pb::PrintOpen();
  ASSERT_GT(job, 0);
  pb::Print(job, "xAB");
  pb::Print(job, "\x80" "AB");
  pb::Print(job, "\xff" "AB");
  pb::PrintClose(job);

  // One word a line: "A" is not drawn stretched over "B".
  const auto words = print_test::pdf_words(pdf_);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1].text, "\x80" "AB");  // the euro sign of code page 936
  EXPECT_NEAR(words[1].x, words[0].x, 0.5);
  EXPECT_NEAR(words[1].right, words[0].right, 0.5);
  // 0xFF has no character; "AB" still stands in two narrow columns.
  EXPECT_TRUE(words[2].text.ends_with("AB")) << words[2].text;
  // One column is a third of the width of "xAB"; "AB" after 0xFF must span two of them.
  const double column = (words[0].right - words[0].x) / 3;
  EXPECT_NEAR(words[2].right - words[2].x, 2 * column, 0.5);
}

TEST(PrintFont, IsAChineseFamily) {
  print_test::ensure_gui_application();
  const QString family = QString::fromStdString(pb::print_font_family());
  // The font in use must list Simplified Chinese among its writing systems.
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
      << family.toStdString();
}

}  // namespace
