/*
 * Writes receipt text directly to a COM or LPT port by way of device_port, with the pause per byte
 * read from the ini file.
 */
#include "pos/print/receipt_port.h"

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/profile.h"
#include "pos/n_func.h"
#include "pos/settings/device_port.h"

namespace receipt {
namespace {

// The largest print_time accepted; a value above it, or below 0, is replaced by kPauseOutOfRange.
constexpr int32_t kLongestPause = 39;
constexpr int32_t kPauseOutOfRange = 8;

}  // namespace

std::optional<std::string> receipt_port_name(const std::string& printer) {
  // Upper-cased first, because the port check compares byte for byte; for example, "lpt1" is
  // accepted and returned as "LPT1".
  std::string ls_port = pb::Upper(printer);
  if (!device_port::is_device_port(ls_port)) return std::nullopt;
  return ls_port;
}

int32_t pause_per_byte(const std::string& initfile) {
  const int32_t ll_delay = pb::ProfileInt(initfile, "pos", "print_time", 0);
  // Example: print_time 40 or -1 gives 8. A missing key gives the default 0, which means no pause.
  if (ll_delay < 0 || ll_delay > kLongestPause) return kPauseOutOfRange;
  return ll_delay;
}

void write_to_port(n_func& func, const std::string& port, const std::optional<std::string>& text) {
  const std::optional<int32_t> ll_comid = device_port::open_for_writing(port);
  if (!ll_comid) return;
  if (text) device_port::write_each_byte(func, *ll_comid, *text, pause_per_byte(func.initfile));
  // Reached on every path after a successful open, including a null text, so the handle is never
  // left open.
  gefunc->closehandle(*ll_comid);
}

}  // namespace receipt
