#include "platform/pb/pbstring.h"
#include "platform/pb/printjob.h"
#include "pos/n_func.h"

// Rows of blanks print as empty lines; null rows print nothing. The rows stay
// in the buffer.
void n_func::of_print_win() {
  if (!gds_printfile) return;
  const int32_t job = pb::PrintOpen();
  for (int32_t i = 1; i <= gds_printfile->RowCount(); ++i) {
    const std::optional<std::string> ls_lineinfo = gds_printfile->GetItemString(i, "print_string");
    if (!ls_lineinfo) continue;
    pb::Print(job, pb::Trim(*ls_lineinfo).empty() ? std::string() : *ls_lineinfo);
  }
  pb::PrintClose(job);
}
