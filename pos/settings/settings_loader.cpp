/*
 * Fills n_func's global settings in a fixed order: keys of section "pos" of the settings file,
 * then a print-string datastore, the computer name, a port mode command for one printer type,
 * customer set-up through pos_f_init_cust, the receipt and dish options of pos_sys_parameter, and
 * the branch number. The database steps go through sqlca; without it each option takes its default
 * and the branch number is "NONE".
 */
#include <array>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/profile.h"
#include "platform/pb/transaction.h"
#include "pos/n_func.h"

namespace {

// One option: the parameter name, the default used when pos_sys_parameter has no such row, and a
// pointer to the n_func string member that gets the value, so that one loop can fill every option.
struct sysparm_option {
  const char* name;
  const char* def;
  std::string n_func::*variable;
};

// The receipt and dish options of pos_sys_parameter, in the order they are
// read.
const std::array<sysparm_option, 26> kOptions{{
    {"print_payno", "1", &n_func::gs_print_payno},
    {"print_operID", "1", &n_func::gs_print_operid},
    {"print_address", "1", &n_func::gs_print_address},
    {"print_table", "1", &n_func::gs_print_table},
    {"print_link", "1", &n_func::gs_print_link},
    {"print_tableno", "1", &n_func::gs_print_tableno},
    {"print_waiter", "1", &n_func::gs_print_waiter},
    {"print_time", "1", &n_func::gs_print_time},
    {"print_itemaddup", "1", &n_func::gs_print_itemaddup},
    {"print_backitem", "1", &n_func::gs_print_backitem},
    {"print_rows", "1", &n_func::gs_print_rows},
    {"print_type", "1", &n_func::gs_print_type},
    {"print_costamount", "1", &n_func::gs_print_costamount},
    {"print_service", "1", &n_func::gs_print_service},
    {"print_discount", "1", &n_func::gs_print_discount},
    {"print_present", "1", &n_func::gs_print_present},
    {"print_lowcost", "1", &n_func::gs_print_lowcost},
    {"print_change", "1", &n_func::gs_print_change},
    {"print_freeamount", "1", &n_func::gs_print_freeamount},
    {"print_receive", "1", &n_func::gs_print_receive},
    {"dish_unite", "1", &n_func::gs_dish_unite},
    {"series_group", "1", &n_func::gs_series_group},
    {"dish_dis", "0", &n_func::gs_dish_dis},
    {"service_alias", "服务费", &n_func::gs_service_alias},
    {"dish_english", "0", &n_func::gs_dish_english},
    {"print_underwrite", "0", &n_func::gs_print_underwrite},
}};

// A model name loses a bracketed note: the text before the first "[", kept
// as it is (a blank in front of the "[" stays).
std::string without_note(const std::string& model) { return model.substr(0, model.find('[')); }

// Without gefunc the 40-blank buffer comes back as it was made; with it, the result is whatever
// getcomputername left in the buffer.
std::string computer_name() {
  std::string name = pb::Space(40);
  uint32_t size = 40;
  if (gefunc) gefunc->getcomputername(name, size);
  return name;
}

// The branch number of the installation; "NONE" when pos_bt_company has no
// row. With several rows the first one fetched is taken.
std::string branch_number() {
  if (!sqlca) return "NONE";
  std::vector<pb::row> rows = sqlca->select_rows("SELECT ch_branchno FROM pos_bt_company");
  if (rows.empty() || rows.front().empty()) return "NONE";
  // A first value that yields no string gives an empty text, not "NONE".
  return pb::as_string(rows.front().front()).value_or("");
}

// Steps that only read section "pos" of the settings file and set variables.
void read_pos_keys(n_func& g) {
  // Each key falls back to its default when the settings file does not supply it.
  auto pos_key = [&g](const char* key, const char* def) { return pb::ProfileString(g.initfile, "pos", key, def); };
  g.gs_printflag = pos_key("printflag", "0");
  g.gs_printertype = pos_key("printertype", "IBM 4614(SureOne)系列");
  g.gs_printer = pos_key("printer", "COM1");
  g.gs_title = pos_key("title", "");
  g.gs_footer = pos_key("footer", "");
  g.gi_emptyline = pb::Integer(pos_key("emptyline", "6"));
  g.gs_footinfo = "";
  g.gs_prt_option = "1000";
  g.gs_header_large = pos_key("header_lager", "1");
  g.gs_postype = "other";
  g.gb_studyflag = false;
  // The note is cut here because of_init_port compares this type with "WINCOR BA63" byte for byte,
  // so "WINCOR BA63[x]" still matches there.
  g.gs_custdisp_type = without_note(pos_key("custdisp_type", "NONE"));
  g.gs_custdisp = pos_key("custdisp_port", "NONE");
  g.gs_idcardport = pos_key("idcard_port", "NONE");
  if (pb::Trim(g.gs_idcardport).empty()) g.gs_idcardport = "NONE";
  g.gs_baudrate = pos_key("baudrate", "9600");
  // With 0, of_open_drawer opens the drawer and of_open_drawer_last returns at once.
  g.gl_open_drawer = 0;
  g.gs_drawer = pos_key("drawer", "NONE");
  // The default has five comma-separated fields, which parse_kick_bytes turns into five bytes
  // written in that order.
  g.gs_drawer_ord = pos_key("drawer_ord", "27,112,0,128,128");
  g.gs_opendrawerfile = "opendrawer.dbf";
  g.gi_prt_len = pb::Integer(pos_key("prt_len", "42"));
  g.gs_cut = pos_key("cutpaper", "1");
  g.gs_hz = pos_key("HZ", "1");
}

}  // namespace

bool n_func::of_default_global_var() {
  read_pos_keys(*this);
  gds_printfile = std::make_unique<pb::datastore>("retail_d_printstring");
  gs_computer = computer_name();
  // This runs after read_pos_keys because it needs the printer type and the printer port that
  // read_pos_keys sets.
  if (gs_printertype == "IBM 4610-TF7" && gefunc) gefunc->runwait("mode.com " + gs_printer + " 9600,n,8,1", 0);
  pos_f_init_cust();
  for (const sysparm_option& option : kOptions) {
    // For example, a missing dish_dis row gives "0", and a row whose value is null gives an empty
    // text.
    this->*option.variable = f_get_sysparm(option.name, option.def).value_or("");
  }
  gs_branchno = branch_number();
  return true;
}
