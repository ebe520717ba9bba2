#pragma once
// The general point-of-sale class. One instance, gfunc, serves the program;
// its public variables are the program-wide settings and state. The member
// functions are defined in the subsystem folders below pos/ (and the start-up
// part in pos/n_func_process.cpp).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pb/datastore.h"
#include "platform/pb/datawindowchild.h"
#include "platform/pb/datetime.h"
#include "platform/pb/environment.h"
#include "platform/pbui/datawindow.h"
#include "platform/pbui/user_object.h"
#include "platform/pbui/window.h"

class n_func {
 public:
  n_func();
  ~n_func();
  n_func(const n_func&) = delete;
  n_func& operator=(const n_func&) = delete;

  // ---- start-up ----
  std::string gs_appname;
  std::string gs_apppath;
  std::string initfile;
  int16_t of_process(const std::string& as_processname);

  // ---- settings, parameters and device access (pos/settings) ----
  // Public settings and state, in declaration order (gs_appname, gs_apppath
  // and initfile are above). Filled by of_default_global_var; the variables
  // marked "caller" are set by the library's callers.
  int16_t any55 = 1;
  int16_t any60 = 2;
  int16_t syb11 = 3;
  int16_t syb12 = 4;
  int16_t mss60 = 5;
  int16_t mss70 = 6;
  int16_t ora70 = 7;
  int16_t ora80 = 8;
  int16_t db240 = 9;
  int16_t udb50 = 10;
  int16_t udb60 = 11;
  std::string gs_opername;
  std::string gs_operid;  // caller: current operator
  std::string gs_bus_opername;
  std::string gs_bus_operid;
  bool gb_largefont = false;
  std::string gs_datemask = "yyyy-mm-dd";
  bool remoteaccess = false;
  std::string gs_computer;
  bool system_init = false;
  bool is_branch = false;
  bool is_network = false;
  bool is_distributed = false;
  std::string appname = "Corvane通信服务程序";
  std::string gs_appdir;  // caller: application folder
  std::string g_branch_no = "0000";
  std::string is_distributed_model;
  std::string apptitle = "设备提示";  // title of device failure messages
  std::string gs_version = "V1.0";
  std::string gs_backcolor;
  std::string gs_backcolor_list;
  std::string gs_backcolor_hear;
  std::string gs_printertype;
  std::string gs_printer;
  std::unique_ptr<pb::datastore> gds_printfile;  // print buffer on retail_d_printstring
  std::string gs_footer;
  std::string gs_footinfo;
  std::string gs_cut;
  int16_t gi_prt_len = 0;
  std::string gs_title;
  std::string gs_prt_option;
  std::string gs_postype;
  std::string gs_hz;
  bool gb_studyflag = false;
  std::string gs_custdisp_type;
  std::string gs_custdisp;
  int32_t gl_cust_handle = 0;
  std::string gs_drawer_ord;
  std::optional<int32_t> gl_open_drawer = 0;  // null lets both opening functions act
  std::string gs_drawer;
  std::string gs_opendrawerfile;
  std::string gs_cashierno;  // caller: current cashier
  std::string gs_printflag;
  std::string gs_printmode;
  int16_t gi_emptyline = 0;
  std::string gs_header_large;
  std::string gs_print_payno;
  std::string gs_print_operid;
  std::string gs_print_table;
  std::string gs_print_tableno;
  std::string gs_print_waiter;
  std::string gs_print_address;
  std::string gs_print_link;
  std::string gs_print_time;
  std::string gs_print_itemaddup;
  std::string gs_print_backitem;
  std::string gs_print_rows;
  std::string gs_print_type;
  std::string gs_print_costamount;
  std::string gs_print_service;
  std::string gs_print_discount;
  std::string gs_print_present;
  std::string gs_print_lowcost;
  std::string gs_print_change;
  std::string gs_print_freeamount;
  std::string gs_print_receive;
  std::string gs_print_underwrite;
  std::string gs_print_companyname;
  std::string gs_service_alias;
  std::string gs_dish_unite;
  std::string gs_series_group;
  std::string gs_dish_english;
  std::string gs_dish_dis;
  std::string gs_sys_entermode;
  std::string gs_branchno;
  bool gb_key_input = false;
  // Never filled: its operating-system type code stays 0.
  pb::environment sysenv{pb::OSType::windows};
  std::string gs_idcardport;
  std::string gs_baudrate;
  std::string is_sourcekey = "ABCDEFGHIJ";

  // Settings loader: section "pos" of initfile, the print buffer, the
  // customer display, the options of pos_sys_parameter, the branch number.
  bool of_default_global_var();

  // System parameters and server queries (on sqlca).
  pb::datetime f_get_sysdatetime();
  // The parameter's value; the default when no row has that name; null for
  // a row whose value is null.
  std::optional<std::string> f_get_sysparm(const std::string& as_parameter, const std::string& as_default);
  // Inserts or updates without committing; 1 when the statement succeeded.
  int16_t f_set_sysparm(const std::string& as_parameter, const std::string& as_value, const std::string& as_memo);
  int16_t of_get_dbconnect_num();
  std::string of_get_sysvar(const std::string& ls_varcode);
  // Stores and commits; false (after a rollback) when it could not be stored.
  bool of_set_sysvar(const std::string& ls_varcode, const std::string& ls_varvalue);
  int16_t f_choose_code(const std::string& as_title, const std::string& as_grid, const std::string& as_sql,
                        const std::string& as_no, const std::string& as_name, const std::string& as_moreselect,
                        const std::string& as_filter);
  std::string of_str_decrypt(const std::string& as_source);
  std::string of_str_encrypt(const std::string& as_source);
  // The class's destructor event: no work, returns 0.
  int32_t destructor();

  // Port set-up: the name under which to use the port, or "NONE".
  std::string of_init_port(const std::string& port, int16_t baudrate, int16_t bytesize, int16_t parity,
                           int16_t stopbits);
  std::string pos_f_init_port(const std::string& port, int16_t baudrate, int16_t bytesize, int16_t parity,
                              int16_t stopbits);

  // Cash drawer: open (guarded by gl_open_drawer) and count the opening.
  void of_open_drawer();
  void of_open_drawer_last();
  void of_add_opendrawer_number();

  // Waits at least al_milliseconds on Cpu(), sleeping; below 1 returns at once.
  void of_delay(int32_t al_milliseconds);
  void pos_f_delay(int32_t al_milliseconds);
  // Pads with blanks to xlen bytes: 2 centred, 3 right, otherwise left.
  std::string of_xlen_str(const std::string& oldstr, int16_t xlen, int16_t alignment = 1);
  std::string pos_f_xlen_str(const std::string& oldstr, int16_t xlen, int16_t alignment = 1);
  // Field n (from 1) of s split at the byte c; empty outside 1..fields.
  std::string pub_f_xsubs(const std::string& s, char c, int16_t n);
  std::string f_get_spell(const std::string& as_inputstring);
  std::string uf_getpym(const std::string& as_input);

  // ---- receipt printing (pos/print) ----
  // One text to the receipt printer: for the Windows-driver model a new row
  // of gds_printfile, otherwise the port of gs_printer, one byte per write
  // with the pause of "print_time" after each byte. A null text does nothing.
  void of_print(const std::optional<std::string>& outputstr);
  // Every element followed by a line feed, written as one block (for the
  // Windows-driver model one row per element; the model "NONE" sends
  // nothing). A null element makes the block null: the port is opened and
  // closed and nothing is written.
  void of_print(const std::vector<std::optional<std::string>>& outputstr);
  // The text with FS "&" / FS "." around runs of bytes of 128 or more, for
  // the models that print Chinese in Chinese-character mode.
  std::string of_change_printstr(const std::string& as_source);
  // The receipt title block of the model.
  void of_print_header();
  // Prints nothing.
  void of_print_header(const std::string& as_cashierno, const std::string& as_flowno,
                       const pb::datetime& adt_operdate, const std::string& as_branchno);
  // Footer lines (with footer_flag true), information line, feed lines and
  // the model's paper cut; the Windows-driver model then prints its buffer.
  void of_print_footer(std::optional<bool> footer_flag);
  // Prints every row of gds_printfile as one job on the default printer.
  void of_print_win();

  // ---- customer displays (pos/display) ----
  // Sets up the configured customer display and shows its welcome text.
  void pos_f_init_cust();

  // LED and VFD price displays with lamps, api_com price displays, PD-7220.
  // A null text sends nothing.
  // VFD8C: CAN, the upper line, lamp, lamp group and currency frames
  // (of_displayer_diyvfd8c 100 ms before each, on the trimmed port name).
  void of_displayer_diyvfd8c(const std::optional<std::string>& as_str, int16_t ai_phase, int16_t ai_currency);
  void pos_f_custdisp_diyvfd8c(const std::optional<std::string>& as_str, int16_t ai_phase, int16_t ai_currency);
  // LED: the upper line, then the lamp digit 0..4; above 4 the text alone.
  // CX-D8 trims the text, sends only numbers there and pauses 100 ms before
  // its lamp; the others clamp the lamp code to 0..5.
  void pos_f_displayer_cxd8(const std::optional<std::string>& as_outstring, int16_t ai_opttype);
  void pos_f_displayer_gy1008l(const std::optional<std::string>& as_outstring, int16_t ai_flag);
  void pos_f_displayer_led8n(const std::optional<std::string>& as_outstring, int16_t ai_flag);
  void pos_f_displayer_zq8dl(const std::optional<std::string>& as_outstring, int16_t ai_flag);
  // api_com.dll price displays: one upper line per call, or lamp commands.
  void pos_f_custdisp_pd(const std::optional<std::string>& as_info);
  void pos_f_sunkey_custdisp(const std::optional<std::string>& outputstr);
  void pos_f_displayer_314led(const std::optional<std::string>& outputstr);
  void pos_f_custdisp_vfd8c(const std::optional<std::string>& as_str);
  void pos_f_vfd8c_chinese(int16_t ai_mode);
  // Lamps 1 to 5 off, then lamp ai_mode in state ai_status (bytes clamped
  // into 0..255; a 0 byte is left out).
  void pos_f_sunkey_chinese(int16_t ai_mode, int16_t ai_status);
  // PD-7220: the caption of ai_mode 1..4 on the upper line, the amount on the lower.
  void pos_f_custdisp_pd7220(std::optional<int16_t> ai_mode, const std::optional<std::string>& as_info);

  // Hisense, GY1011, IC-851, two-line VFD and DSP-811 displays.
  // Hisense HK-VC108: a command text as given; FF and an amount; three
  // one-digit settings (0..9, sent as binary bytes, 8 ms apart).
  void of_displayer_hkvc108_init(const std::optional<std::string>& outputstr);
  void pos_f_custdisp_hkvc108(const std::optional<std::string>& outputstr);
  void pos_f_custdisp_hkvc108_hz(std::optional<int16_t> ai_desc, std::optional<int16_t> ai_last,
                                 std::optional<int16_t> ai_coin);
  // GY1011 through portset.dll: the text right-aligned in 9 bytes.
  void pos_f_custdisp_gy1011(const std::optional<std::string>& outputstr);
  // IC-851 through api_com.dll: lamps 1 to 5 off and ai_light on (when above
  // 0), then the text right-aligned in 11 bytes.
  void of_displayer_ic851(const std::optional<std::string>& as_output, std::optional<int16_t> ai_light);
  // DIY-POS PD-VFD220: set-up bytes; FF and two upper-line texts.
  void pos_f_custdisp_init_diyvfd220();
  void pos_f_custdisp_diyvfd220(const std::optional<std::string>& as_str, const std::optional<std::string>& as_price);
  // WD-202: one ready piece (as_outstr2 empty) or two lines, 100 ms after each.
  void pos_f_displayer_wd202(const std::optional<std::string>& as_outstr1,
                             const std::optional<std::string>& as_outstr2);
  // DSP-811: an amount right-aligned behind ";" fill.
  void pos_f_glky_custdisp(const std::optional<std::string>& outputstr);

  // MBI, port writer, BA63, IBM and DSP-LK822 displays.
  // MBIG-24064G: the start line 0xFF 0x07 to "cdisplay" (a device of that
  // name in section "ports", otherwise the file in the current folder, or
  // the device or FIFO a site put or linked there). A name that does not
  // take the line is logged; the start goes on.
  void pos_f_cust_init();
  // MBI-2406G: ~B~; ~L<row><column>~ (row 0..1, column 0..14, else 0);
  // ~S<text>~ (a null text sends nothing).
  void pos_f_mbi_custdisp_init();
  void pos_f_custdisp_line(int16_t ai_row, int16_t ai_colum);
  void pos_f_mbi_custdisp(const std::optional<std::string>& outputstr);
  // The port writer: the text to COM1..COM6, LPT1 or LPT2, one byte per
  // write with the pause of "print_time" after each byte.
  void of_custdisp_str(const std::optional<std::string>& outputstr);
  // BA63: port set-up, clear, home and the text right-aligned in 20 bytes.
  void pos_f_displayer_wincor_ba63(const std::optional<std::string>& as_str);
  void pos_f_custdisp_ba63(const std::optional<std::string>& outputstr);
  // Starts gs_appdir/BA63.PIF with the trimmed text as its arguments.
  void pos_f_custdisp_wincor(const std::optional<std::string>& outputstr);
  // IBM: two rows of 20 bytes, or row 1 raw when row 2 is empty.
  void of_displayer_ibmpos(const std::optional<std::string>& as_row1, const std::optional<std::string>& as_row2);
  // IBM 4610: twenty backspaces, then DLE DC4 and the text right-aligned in 20.
  void pos_f_custdisp_ibm4610(const std::optional<std::string>& outputstr);
  // DSP-LK822: four lines, each behind its cursor command.
  void pos_f_glky_lk822_custdisp(const std::optional<std::string>& outputstr_1,
                                 const std::optional<std::string>& outputstr_2,
                                 const std::optional<std::string>& outputstr_3,
                                 const std::optional<std::string>& outputstr_4);

  // Framed PD, PD-8000A, Posiflex, plain text and DIY-POS displays.
  // Framed PD: the two set-up frames of the model gs_custdisp_type, through
  // one open that is closed again (gl_cust_handle 0 after, -1 when the open
  // failed); then the model's driver. A null text leaves its frame out.
  void pos_f_custdisp_init_pd();
  void pos_f_custdisp_pd5111(const std::optional<std::string>& outputstr);
  void pos_f_custdisp_pd5220(const std::optional<std::string>& as_str, const std::optional<std::string>& as_price);
  void pos_f_custdisp_pd100c(const std::optional<std::string>& as_itemname,
                             const std::optional<std::string>& as_price);
  // PD-8000A: the line (20 bytes at most) framed by US and LF CR, then the price.
  void pos_f_displayer_pd8000a(const std::optional<std::string>& as_outstr, const std::optional<std::string>& as_price);
  // Posiflex: control pieces and the caller's texts as passed; a null text
  // leaves its piece unwritten.
  void pos_f_custdisp_posiflex100(const std::optional<std::string>& as_str, int16_t as_stu);
  void pos_f_custdisp_posiflex2101(const std::optional<std::string>& as_str,
                                   const std::optional<std::string>& as_price);
  void pos_f_custdisp_posiflex2200(const std::optional<std::string>& outputstr);
  void pos_f_custdisp_posiflex7000(const std::optional<std::string>& as_str,
                                   const std::optional<std::string>& as_price);
  // Plain text and amount displays. A null outputstr sends nothing.
  void pos_f_custdisp(const std::optional<std::string>& outputstr, const std::optional<std::string>& as_desc,
                      const std::optional<std::string>& as_coin);
  void pos_f_custdisp_220s(const std::optional<std::string>& outputstr);
  void pos_f_custdisp_abs(const std::optional<std::string>& outputstr);
  void pos_f_displayer_lanpos6000(const std::optional<std::string>& as_outstring);
  // DIY-POS: twelve position codes and the total marker through com_send.
  void pos_f_diy_custdisp(const std::optional<std::string>& outputstr, std::optional<bool> ab_total);


  // ---- report formatting (pos/report) ----
  // Shows every visible money object of the report (tag containing MONEY)
  // at the operator's report scale: the parameter gs_operid + "_rpt_scale"
  // (a percentage, default "100"). Each such object is hidden behind a
  // computed field of its value times the rate, format "0.00"; a detail
  // object's header text "<name>_t" gets a copy too. A report without rows,
  // and a rate that is no number or works out to 0 or 1, stay unchanged.
  // Values read from the report are escaped (~') in the statements built.
  void of_output_discount(pb::ui::datawindow& adw);
  void of_output_discount(pb::datawindowchild& adw);
  // The background colour is gs_backcolor, a decimal 0x00BBGGRR number; when
  // it is empty or no such number these functions change nothing. All
  // return 1.
  // The window (unless of class "w_main") and its check boxes, static texts,
  // radio buttons and group boxes; each user object on it by the
  // one-argument overload below.
  int16_t uf_setcolor(pb::ui::window& aw_parent);
  // The user object and its static texts; nested user objects stay as they are.
  int16_t uf_setcolor(pb::ui::user_object& au_parent);
  // The user object and its check boxes, static texts, radio buttons and
  // group boxes; parms is not used.
  int16_t uf_setcolor(pb::ui::user_object& au_parent, const std::string& parms);
  // DataWindow.Color of each data window on the window, and on each user
  // object on it (one level).
  int16_t uf_set_dwcolor(pb::ui::window& aw_parent);
  int16_t uf_set_dwcolor(pb::ui::user_object& au_parent);
  // The editable column (tab sequence not 0, Protect not "1", visible not
  // "0") with the highest tab sequence, the first of equals; "" when none.
  std::string uf_getlastcol(pb::ui::datawindow& adw_dw);
};
