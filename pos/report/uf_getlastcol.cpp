#include <string>

#include "platform/pb/pbstring.h"
#include "pos/n_func.h"

// The last editable column of a data window in tab order. A column is
// editable when its tab sequence is not 0, Protect is not "1" and visible is
// not "0"; a text that is no number counts as tab sequence 0.

namespace {

// The Describe request for the name of column number `i`: "#3.name".
std::string column_name_request(int32_t i) {
  std::string request(1, '#');
  request += pb::String(i);
  request += ".name";
  return request;
}

}  // namespace

std::string n_func::uf_getlastcol(pb::ui::datawindow& adw_dw) {
  std::string ls_result;
  int32_t best = 0;
  const int32_t count = pb::Long(adw_dw.Describe("datawindow.column.count"));
  for (int32_t i = 1; i <= count; ++i) {
    const std::string name = adw_dw.Describe(column_name_request(i));
    const int32_t tab_sequence = pb::Long(adw_dw.Describe(name + ".TabSequence"));
    const std::string protect = adw_dw.Describe(name + ".Protect");
    const std::string visible = adw_dw.Describe(name + ".visible");
    if (tab_sequence == 0 || protect == "1" || visible == "0") continue;
    if (tab_sequence <= best) continue;
    best = tab_sequence;
    ls_result = name;
  }
  return ls_result;
}
