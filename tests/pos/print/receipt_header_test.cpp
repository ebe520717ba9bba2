/*
 * Exercises of_print_header, which sends a title block to the port. The title is centred in
 * gi_prt_len, or in half of it when the title is large, and is enclosed in model-specific codes. A
 * table of every known model gives the port calls for no title, a normal title and a large title.
 * A parameterised suite then varies gs_hz, gs_header_large, gs_prt_option and the width. Separate
 * tests cover the Windows-driver model, which buffers the block as a row instead of writing to a
 * port, and the four-argument overload.
 */
#include "tests/pos/print/receipt_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using print_test::bytes;
using print_test::receipt_fixture;
using print_test::sp;
using calls = std::vector<std::string>;

// An eight-byte title centred in the width 42 and in half of it.
const std::string kTitle = "SHOP 123";
// (42 − 8) / 2 = 17 blanks on each side.
const std::string TW = sp(17) + kTitle + sp(17);
// Half of 42 is 21, which leaves 21 − 8 = 13 blanks: 6 before and 7 after, so the odd blank goes
// after the title.
const std::string TH = sp(6) + kTitle + sp(7);
const std::string LF = "\n";

struct model_titles {
  std::string model;
  calls no_title;  // gs_title empty
  calls normal;    // gs_header_large "0"
  calls large;     // gs_header_large "1"
};

// gs_hz "1" and gs_prt_option "1000" (the loader's values) throughout.
std::vector<model_titles> all_models() {
  const calls ibm_large = {LF + bytes({27, 87, 49, 27, 104, 49}) + TH + LF + bytes({27, 87, 48, 27, 104, 48})};
  const calls epson_large = {LF + bytes({27, 33, 33, 28, 33, 12}) + TH + LF + bytes({28, 33, 1, 27, 33, 1})};
  // For these models the closing code comes before the line feed, unlike the IBM and Epson blocks,
  // which close after it.
  const calls tp_large = {LF + bytes({27, 14}) + TH + bytes({27, 20}) + LF};
  const calls plain = {TW + LF};
  const calls lf_title_lf = {LF + TW + LF};
  // This model encloses the full-width title in its codes whatever gs_header_large says, and ends
  // with two line feeds.
  const calls pp4000 = {bytes({28, 87, 1}) + TW + bytes({28, 87, 0}) + LF + LF};
  const calls zq_large = {bytes({27, 33, 48}) + TH + LF + bytes({27, 33, 0}) + LF};
  return {
      {"IBM 4614(SureOne)系列", {LF}, lf_title_lf, ibm_large},
      {"IBM 4610-TF7", {LF}, lf_title_lf, ibm_large},
      {"Epson TM300兼容针打", {LF}, lf_title_lf, epson_large},
      {"Epson TM-U200兼容针打(黑标)", {LF}, lf_title_lf, epson_large},
      {"Epson TM-U220", {LF}, lf_title_lf, epson_large},
      {"Epson TM-88III", {""}, plain, plain},
      {"SEIKO LTP2342兼容热敏", {LF}, {LF + TW}, {bytes({10, 14}), TH, bytes({20}), LF}},
      {"TP POS58热敏", {LF}, lf_title_lf, tp_large},
      {"TP 100针打", {""}, plain, plain},
      {"北洋BTP-2002CP热敏", {""}, plain, {bytes({27, 14}) + TH + bytes({27, 20}) + LF}},
      {"RP-POS58NS-S热敏串口", {LF}, lf_title_lf, tp_large},
      {"RP-POS58NS-P热敏并口", {LF}, lf_title_lf, tp_large},
      {"WINCOR TM80 热敏", {LF}, {LF + bytes({27, 116, 144}) + TW + LF + LF},
       {LF + bytes({27, 116, 144}) + TH + bytes({27, 20}) + LF + LF}},
      {"Posiflex PP3000", {""}, plain, plain},
      {"Posiflex PP4000", {""}, pp4000, pp4000},
      {"博施-160K热敏并口", {LF + LF}, lf_title_lf, lf_title_lf},
      {"中崎AB-58K热敏", {""}, zq_large, zq_large},  // large by gs_prt_option alone
      {"通用文本打印机", {""}, plain, plain},
      {"NONE", {""}, plain, plain},
      {"Unknown printer", {""}, plain, plain},
      {"epson TM300兼容针打", {""}, plain, plain},
      {"WINCOR TM80热敏", {""}, plain, plain},
  };
}

TEST_F(receipt_fixture, TitleBlockOfEveryModel) {
  for (const auto& row : all_models()) {
    func.gs_printertype = row.model;
    // The recorder is cleared on each run, so each result holds only that run's port calls.
    const auto run = [&](const std::string& title, const std::string& large) {
      recorder->clear();
      func.gs_title = title;
      func.gs_header_large = large;
      func.of_print_header();
      return port_calls();
    };
    // An empty title still sends each model's bare feed bytes: one line feed, two, or none.
    EXPECT_EQ(run("", "1"), row.no_title) << row.model << " without title";
    EXPECT_EQ(run(kTitle, "0"), row.normal) << row.model << " normal";
    EXPECT_EQ(run(kTitle, "1"), row.large) << row.model << " large";
  }
}

TEST_F(receipt_fixture, WindowsDriverModelBuffersTheTitleBlock) {
  func.gs_printertype = "使用Windows驱动打印机";
  func.gs_title = kTitle;
  func.of_print_header();
  func.gs_title = "";
  func.of_print_header();

  EXPECT_TRUE(recorder->events().empty());
  // The title block becomes one row holding the padded title and its line feed. An empty title
  // adds an empty row rather than none.
  EXPECT_EQ(buffer_rows(), (std::vector<std::optional<std::string>>{TW + LF, ""}));
}

struct header_case {
  const char* what;
  std::string model;
  std::string title;
  std::string header_large;
  std::string hz;
  std::string prt_option;
  int16_t width;
  calls expected;
};

void PrintTo(const header_case& c, std::ostream* os) { *os << c.what; }

class TitleVariants : public receipt_fixture, public ::testing::WithParamInterface<header_case> {};

TEST_P(TitleVariants, Block) {
  const header_case& c = GetParam();
  func.gs_printertype = c.model;
  func.gs_title = c.title;
  func.gs_header_large = c.header_large;
  func.gs_hz = c.hz;
  func.gs_prt_option = c.prt_option;
  func.gi_prt_len = c.width;
  func.of_print_header();
  EXPECT_EQ(port_calls(), c.expected) << c.what;
}

const std::string kEpson = "Epson TM300兼容针打";
const std::string kIbm = "IBM 4614(SureOne)系列";
const std::string kZq = "中崎AB-58K热敏";

// Width 41 halves down to 20, leaving 12 blanks split 6 and 6. Width 1 halves to 0, so the title
// disappears but the size codes stay. A title wider than the width is sent unpadded and untrimmed.
// With gs_hz "0" the Epson large block loses the code groups that start with 28, and Chinese text
// is not wrapped. For the 中崎 model, gs_prt_option "1000" makes the title large and "0000" or empty
// does not, whatever gs_header_large says. The Chinese title counts as eight columns, which gives
// 17 blanks each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleVariants,
    ::testing::Values(
        header_case{"hz off: no FS codes", kEpson, kTitle, "1", "0", "1000", 42,
                    {LF + bytes({27, 33, 33}) + TH + LF + bytes({27, 33, 1})}},
        header_case{"hz off on a normal title", kEpson, kTitle, "0", "0", "1000", 42, {LF + TW + LF}},
        header_case{"header_large empty", kEpson, kTitle, "", "1", "1000", 42, {LF + TW + LF}},
        header_case{"odd width halves down", kIbm, kTitle, "1", "1", "1000", 41,
                    {LF + bytes({27, 87, 49, 27, 104, 49}) + sp(6) + kTitle + sp(6) + LF +
                     bytes({27, 87, 48, 27, 104, 48})}},
        header_case{"width 1: empty half title, codes kept", kIbm, kTitle, "1", "1", "1000", 1,
                    {LF + bytes({27, 87, 49, 27, 104, 49}) + LF + bytes({27, 87, 48, 27, 104, 48})}},
        header_case{"title wider than the width goes out whole", kIbm, std::string(50, 'T'), "0", "1", "1000",
                    42, {LF + std::string(50, 'T') + LF}},
        header_case{"width 0: empty title", kIbm, kTitle, "0", "1", "1000", 0, {LF + LF}},
        header_case{"prt_option 0: normal title", kZq, kTitle, "1", "1", "0000", 42, {TW + LF + LF}},
        header_case{"prt_option empty: normal title", kZq, kTitle, "1", "1", "", 42, {TW + LF + LF}},
        header_case{"prt_option 1 beats header_large 0", kZq, kTitle, "0", "0", "1000", 42,
                    {bytes({27, 33, 48}) + TH + LF + bytes({27, 33, 0}) + LF}},
        header_case{"Chinese title in Chinese mode", kEpson, "收银小票", "0", "1", "1000", 42,
                    {LF + sp(17) + bytes({0x1C, 0x26}) + "收银小票" + bytes({0x1C, 0x2E}) + sp(17) + LF}},
        header_case{"SEIKO large title at width 1", "SEIKO LTP2342兼容热敏", kTitle, "1", "1", "1000", 1,
                    {bytes({10, 14}), "", bytes({20}), LF}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(receipt_fixture, FourArgumentHeaderPrintsNothing) {
  func.gs_title = kTitle;
  // The four-argument overload sends nothing, even with a title set.
  func.of_print_header("001", "0002", pb::datetime{}, "0000");
  EXPECT_TRUE(recorder->events().empty());
}

}  // namespace
