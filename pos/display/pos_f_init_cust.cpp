#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/pbstring.h"
#include "pos/display/customer_display_models.h"
#include "pos/n_func.h"

namespace {

using customer_display::port_setup;

// The port number the api_com library takes: the last character of the port
// name as stored, as a digit ("COM3" gives 3; "COM10" and non-digits give 0).
int16_t port_number(const std::string& port) { return pb::Integer(pb::Right(port, 1)); }

// The system's mode command for the port: speed, no parity, 8 data bits, 1
// stop bit. The line goes to runwait, which only sets the line of a known
// port name and starts nothing else for a "mode.com" line.
void run_mode_command(const std::string& port, int16_t baud) {
  if (gefunc == nullptr) return;
  gefunc->runwait("mode.com " + port + " " + std::to_string(baud) + ",n,8,1", 0);
}

void set_up_port(n_func& f, const customer_display::setup_row& setup) {
  switch (setup.kind) {
    case port_setup::api_com:
      if (gefunc != nullptr) gefunc->com_init(port_number(f.gs_custdisp), setup.baud);
      return;
    case port_setup::of_init_port:
      f.gs_custdisp = f.of_init_port(f.gs_custdisp, setup.baud, 8, 0, 1);
      return;
    case port_setup::pos_f_init_port:
      f.gs_custdisp = f.pos_f_init_port(f.gs_custdisp, setup.baud, 8, 0, 1);
      return;
    case port_setup::mode_command:
      run_mode_command(f.gs_custdisp, setup.baud);
      return;
    case port_setup::none:
      return;
    case port_setup::wincor_ba63:
      f.pos_f_displayer_wincor_ba63("0.00");
      return;
    case port_setup::fixed_com5:
      f.gs_custdisp = "COM5";
      return;
  }
}

}  // namespace

void n_func::pos_f_init_cust() {
  const std::string model = pb::Upper(gs_custdisp_type);
  if (pb::Upper(gs_custdisp) == "NONE") {
    if (model == "MBIG-24064G") pos_f_cust_init();
  } else {
    set_up_port(*this, customer_display::setup_of(model));
  }
  if (const customer_display::welcome_row* welcome = customer_display::welcome_of(model)) welcome->show(*this);
}
