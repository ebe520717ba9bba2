#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"
#include "pos/print/receipt_port.h"

// The display's port writer shares the receipt printer's paced byte output:
// the same open, one byte per write with the "print_time" pause after every
// byte (read once the port is open), and the close. A text ends at its first
// zero byte.
void n_func::of_custdisp_str(const std::optional<std::string>& outputstr) {
  const std::optional<std::string> ls_port = display_port::com_or_lpt(gs_custdisp);
  if (!ls_port) return;
  std::optional<std::string> ls_printstr;
  if (outputstr) ls_printstr = std::string(display_text::piece(*outputstr));
  receipt::write_to_port(*this, *ls_port, ls_printstr);
}
