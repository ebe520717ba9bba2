#include "pos/print/receipt_port.h"

#include "platform/pb/pbstring.h"
#include "platform/pb/profile.h"
#include "pos/n_func.h"
#include "tray/decl/globals.h"
#include "tray/decl/nvo_external_func.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace receipt {
namespace {

constexpr std::array<std::string_view, 8> kPortNames = {"COM1", "COM2", "COM3", "COM4",
                                                        "COM5", "COM6", "LPT1", "LPT2"};

constexpr int32_t kNoSharing = 0;
constexpr uint32_t kInvalidHandle = 0xFFFFFFFFu;

constexpr int32_t kLongestPause = 39;
constexpr int32_t kPauseOutOfRange = 8;

void write_bytes(n_func& func, uint32_t ll_comid, const std::string& text, int32_t ll_delay) {
  retail_s_overlapped lst_overlapped{};
  for (char byte : text) {
    std::string la_number(1, byte);
    uint32_t ll_written = 0;
    gefunc->writefile(ll_comid, la_number, static_cast<uint32_t>(la_number.size()), ll_written,
                      lst_overlapped);
    if (ll_delay != 0) func.of_delay(ll_delay);
  }
}

}  // namespace

std::optional<std::string> receipt_port_name(const std::string& printer) {
  std::string ls_port = pb::Upper(printer);
  if (std::find(kPortNames.begin(), kPortNames.end(), ls_port) == kPortNames.end()) return std::nullopt;
  return ls_port;
}

int32_t pause_per_byte(const std::string& initfile) {
  const int32_t ll_delay = pb::ProfileInt(initfile, "pos", "print_time", 0);
  if (ll_delay < 0 || ll_delay > kLongestPause) return kPauseOutOfRange;
  return ll_delay;
}

void write_to_port(n_func& func, const std::string& port, const std::optional<std::string>& text) {
  if (gefunc == nullptr) return;
  std::string ls_port = port;
  const int32_t lnull = 0;
  const auto ll_comid = static_cast<uint32_t>(gefunc->createfilea(
      ls_port, kGenericWrite, kNoSharing, lnull, kOpenExisting, kFileAttributeNormal, lnull));
  if (ll_comid == kInvalidHandle) return;
  if (text) write_bytes(func, ll_comid, *text, pause_per_byte(func.initfile));
  gefunc->closehandle(static_cast<int32_t>(ll_comid));
}

}  // namespace receipt
