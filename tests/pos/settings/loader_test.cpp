// The settings loader: section "pos" of the settings file, the options of
// pos_sys_parameter and the branch number.
#include "platform/pb/messagebox.h"
#include "platform/pb/pbstring.h"
#include "platform/win32/port_map.h"
#include "tests/support/pty.h"
#include "tests/pos/settings/settings_fixture.h"

namespace {

// Every test here first connects the database, because the loader reads pos_sys_parameter and
// pos_bt_company; with no rows in them it falls back to the defaults checked below.
class SettingsLoader : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    connect_database();
  }
};

TEST_F(SettingsLoader, DefaultsWithoutSettingsFileOrRows) {
  ASSERT_TRUE(f().of_default_global_var());
  n_func& g = f();
  EXPECT_EQ(g.gs_printflag, "0");
  EXPECT_EQ(g.gs_printertype, "IBM 4614(SureOne)系列");
  EXPECT_EQ(g.gs_printer, "COM1");
  EXPECT_EQ(g.gs_title, "");
  EXPECT_EQ(g.gs_footer, "");
  EXPECT_EQ(g.gi_emptyline, 6);
  EXPECT_EQ(g.gs_header_large, "1");
  EXPECT_EQ(g.gs_custdisp_type, "NONE");
  EXPECT_EQ(g.gs_custdisp, "NONE");
  EXPECT_EQ(g.gs_idcardport, "NONE");
  EXPECT_EQ(g.gs_drawer, "NONE");
  EXPECT_EQ(g.gs_baudrate, "9600");
  EXPECT_EQ(g.gs_drawer_ord, "27,112,0,128,128");
  EXPECT_EQ(g.gi_prt_len, 42);
  EXPECT_EQ(g.gs_cut, "1");
  EXPECT_EQ(g.gs_hz, "1");
  EXPECT_EQ(g.gs_footinfo, "");
  EXPECT_EQ(g.gs_prt_option, "1000");
  EXPECT_EQ(g.gs_postype, "other");
  EXPECT_FALSE(g.gb_studyflag);
  EXPECT_EQ(g.gl_open_drawer, 0);
  EXPECT_EQ(g.gs_opendrawerfile, "opendrawer.dbf");

  // Options of an empty pos_sys_parameter, and no branch.
  for (const std::string* option :
       {&g.gs_print_payno, &g.gs_print_operid, &g.gs_print_address, &g.gs_print_table, &g.gs_print_link,
        &g.gs_print_tableno, &g.gs_print_waiter, &g.gs_print_time, &g.gs_print_itemaddup, &g.gs_print_backitem,
        &g.gs_print_rows, &g.gs_print_type, &g.gs_print_costamount, &g.gs_print_service, &g.gs_print_discount,
        &g.gs_print_present, &g.gs_print_lowcost, &g.gs_print_change, &g.gs_print_freeamount,
        &g.gs_print_receive, &g.gs_dish_unite, &g.gs_series_group}) {
    // Each of these options is "1" when pos_sys_parameter has no row for it; the three below
    // default to "0" instead.
    EXPECT_EQ(*option, "1");
  }
  EXPECT_EQ(g.gs_dish_dis, "0");
  EXPECT_EQ(g.gs_dish_english, "0");
  EXPECT_EQ(g.gs_print_underwrite, "0");
  EXPECT_EQ(g.gs_service_alias, "服务费");
  EXPECT_EQ(g.gs_service_alias, "\xB7\xFE\xCE\xF1\xB7\xD1");
  EXPECT_EQ(g.gs_branchno, "NONE");

  // The print buffer is created on each load, bound to the retail_d_printstring data object and
  // left empty; the insert and set-item calls show it is ready to take receipt lines.
  ASSERT_NE(g.gds_printfile, nullptr);
  EXPECT_EQ(g.gds_printfile->DataObject(), "retail_d_printstring");
  EXPECT_EQ(g.gds_printfile->RowCount(), 0);
  EXPECT_EQ(g.gds_printfile->InsertRow(0), 1);
  EXPECT_EQ(g.gds_printfile->SetItem(1, "print_string", "line"), 1);
  EXPECT_FALSE(pb::Trim(g.gs_computer).empty());
}

// The printer key under [XOVDatabase] is ignored: only the pos section feeds these fields, and its
// header matches whether written "[POS]" or "[pos]".
TEST_F(SettingsLoader, ReadsSectionPosAsWritten) {
  write_settings(
      "[XOVDatabase]\r\nprinter=COM9\r\n"
      "[POS]\r\n"
      "PrinterType=EPSON TM-U210\r\n"
      "printer=LPT1\r\n"
      "title=\r\n"
      "footer=谢谢惠顾\r\n"
      "emptyline=3\r\n"
      "header_large=0\r\n"
      "custdisp_type=DIY-POS PD-VFD8C [9600]\r\n"
      "custdisp_port=com2\r\n"
      "idcard_port=   \r\n"
      "baudrate=2400\r\n"
      "drawer=海信370\r\n"
      "drawer_ord=27,112,,128\r\n"
      "prt_len=wide\r\n"
      "cutpaper=0\r\n"
      "hz=0\r\n"
      "printflag=1\r\n");
  ASSERT_TRUE(f().of_default_global_var());
  n_func& g = f();
  EXPECT_EQ(g.gs_printertype, "EPSON TM-U210");
  EXPECT_EQ(g.gs_printer, "LPT1");
  EXPECT_EQ(g.gs_title, "");  // present but empty: no default
  EXPECT_EQ(g.gs_footer, "谢谢惠顾");
  EXPECT_EQ(g.gi_emptyline, 3);
  EXPECT_EQ(g.gs_header_large, "1");  // only "header_lager" is read
  // Everything from the first '[' on is cut from the model name, while the space before it stays,
  // so "DIY-POS PD-VFD8C [9600]" becomes "DIY-POS PD-VFD8C ".
  EXPECT_EQ(g.gs_custdisp_type, "DIY-POS PD-VFD8C ");
  EXPECT_EQ(g.gs_custdisp, "com2");
  // A value made only of spaces still leaves the "NONE" default.
  EXPECT_EQ(g.gs_idcardport, "NONE");
  EXPECT_EQ(g.gs_baudrate, "2400");
  EXPECT_EQ(g.gs_drawer, "海信370");
  EXPECT_EQ(g.gs_drawer_ord, "27,112,,128");
  // A prt_len that is not a number gives 0, not the default of 42.
  EXPECT_EQ(g.gi_prt_len, 0);
  EXPECT_EQ(g.gs_cut, "0");
  EXPECT_EQ(g.gs_hz, "0");
  EXPECT_EQ(g.gs_printflag, "1");
}

// Each case checks the '[' cut and the header_lager key: "[note]" leaves an empty model,
// "LED8N[a][b]" is cut at its first '[', and an empty header_lager value is kept as "" instead of
// the default "1".
TEST_F(SettingsLoader, ModelNoteAndHeaderKeyTable) {
  struct {
    std::string lines;
    std::string model;
    std::string header_large;
  } cases[] = {
      {"custdisp_type=[note]\nheader_lager=0\n", "", "0"},
      {"custdisp_type=LED8N[a][b]\n", "LED8N", "1"},
      {"custdisp_type=NONE\nheader_lager=\n", "NONE", ""},
  };
  for (const auto& c : cases) {
    write_settings("[pos]\n" + c.lines);
    f().of_default_global_var();
    EXPECT_EQ(f().gs_custdisp_type, c.model) << c.lines;
    EXPECT_EQ(f().gs_header_large, c.header_large) << c.lines;
  }
}

TEST_F(SettingsLoader, OptionsAndBranchComeFromTheDatabase) {
  // The two rows differ only in case, and only the value stored as 'print_operID' is read. An
  // empty stored value is kept as "" and is not replaced by the default.
  run("INSERT INTO pos_sys_parameter VALUES ('print_operID', '0', ''), ('print_operid', '7', ''), "
      "('service_alias', '服务', ''), ('dish_dis', '1', ''), ('print_time', '', '')");
  run("INSERT INTO pos_bt_company VALUES ('0102')");
  f().of_default_global_var();
  EXPECT_EQ(f().gs_print_operid, "0");  // the name is passed as "print_operID"
  EXPECT_EQ(f().gs_service_alias, "服务");
  EXPECT_EQ(f().gs_dish_dis, "1");
  EXPECT_EQ(f().gs_print_time, "");
  EXPECT_EQ(f().gs_print_payno, "1");
  EXPECT_EQ(f().gs_branchno, "0102");
}

// A second load replaces the buffer, so a row added between calls is gone, and it resets the
// drawer counter from 5 back to 0.
TEST_F(SettingsLoader, EachCallStartsAnEmptyPrintBuffer) {
  f().of_default_global_var();
  f().gds_printfile->InsertRow(0);
  f().gl_open_drawer = 5;
  f().of_default_global_var();
  EXPECT_EQ(f().gds_printfile->RowCount(), 0);
  EXPECT_EQ(f().gl_open_drawer, 0);
}

// The "IBM 4610-TF7" printer has its port's line set (9600,n,8,1) while the
// settings load; the model name is compared exactly.
TEST_F(SettingsLoader, Ibm4610Tf7PrinterLineIsSet) {
  test_pty pty;
  ASSERT_TRUE(win32::port_map::set("COM3", pty.slave_path()));
  struct {
    std::string model;
    speed_t speed;
  } cases[] = {{"ibm 4610-tf7", B2400}, {"IBM 4610-TF", B2400}, {"IBM 4610-TF7", B9600}};
  for (const auto& c : cases) {
    // The speed is reset before each case so that a 9600 left by an earlier case cannot make a
    // later one pass.
    set_line_speed(pty, B2400);
    write_settings("[pos]\nprintertype=" + c.model + "\nprinter=com3\n");
    f().of_default_global_var();
    termios line = pty.settings();
    EXPECT_EQ(cfgetospeed(&line), c.speed) << c.model;
  }
  win32::port_map::clear();
}

// The customer display is set up and greets the customer once the printer's
// port is prepared and before the receipt options are read. The BA63 welcome
// without BA63.PIF (no application folder) shows its box; at that moment the
// printer line is set, the display port is the model's COM5 and no receipt
// option has been read yet.
TEST_F(SettingsLoader, CustomerDisplayStartsAfterPrinterPortBeforeReceiptOptions) {
  test_pty pty;
  ASSERT_TRUE(win32::port_map::set("COM3", pty.slave_path()));
  set_line_speed(pty, B2400);
  write_settings(
      "[pos]\nprintertype=IBM 4610-TF7\nprinter=COM3\n"
      "custdisp_type=WINCOR NIXDORF BA63\ncustdisp_port=COM1\n");
  struct moment {
    std::string text;
    speed_t printer_speed;
    std::string custdisp;
    std::string print_payno;
  };
  std::vector<moment> boxes;
  // The backend takes a snapshot of the printer line and of two fields at the moment the box
  // appears, then answers 1 so the load goes on.
  pb::set_message_box_backend([&](const pb::message_box_request& request) {
    const termios line = pty.settings();
    boxes.push_back({request.text, cfgetospeed(&line), f().gs_custdisp, f().gs_print_payno});
    return 1;
  });
  const bool loaded = f().of_default_global_var();
  // The hook captures locals by reference, so it is removed before any ASSERT can leave the test
  // early and let later tests reach dangling references.
  pb::set_message_box_backend(nullptr);
  win32::port_map::clear();

  ASSERT_TRUE(loaded);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "程序BA63.PIF未找到");
  EXPECT_EQ(boxes[0].printer_speed, speed_t{B9600}) << "printer port prepared first";
  // The display port is COM5 even though the settings name COM1, so the model's own port replaces
  // the configured one.
  EXPECT_EQ(boxes[0].custdisp, "COM5") << "display set up before its welcome";
  // The empty value at the moment of the box, and "1" afterwards, show that the receipt options
  // are read only after the display's welcome.
  EXPECT_EQ(boxes[0].print_payno, "") << "receipt options read afterwards";
  EXPECT_EQ(f().gs_print_payno, "1");
  EXPECT_EQ(f().gs_custdisp, "COM5");
}

}  // namespace
