/*
 * Checks gs_custdisp port names against each driver's list through upper_if, and opens, writes and
 * closes display ports through the global gefunc driver. A direct_write holds a handle only after
 * a successful createfilea. Every write first checks that handle, and close resets it, so the port
 * is closed at most once.
 */
#include "pos/display/display_port.h"

#include <algorithm>
#include <array>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/pbstring.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"
#include "pos/settings/device_port.h"

namespace display_port {
namespace {

constexpr std::array<std::string_view, 2> kCom7And8{"COM7", "COM8"};
constexpr int32_t kNoSharing = 0;
constexpr int32_t kInvalidHandle = -1;

// A null name stays null; the test sees the upper-cased name, so "com3" passes and comes back as
// "COM3".
std::optional<std::string> upper_if(const std::optional<std::string>& custdisp, bool (*accepted)(std::string_view)) {
  if (!custdisp) return std::nullopt;
  std::string ls_port = pb::Upper(*custdisp);
  if (!accepted(ls_port)) return std::nullopt;
  return ls_port;
}

bool is_com1_to_8(std::string_view name) {
  // COM1 to COM6 come from device_port::is_serial, with COM7 and COM8 added.
  return device_port::is_serial(name) || std::ranges::find(kCom7And8, name) != kCom7And8.end();
}

}  // namespace

std::optional<std::string> com1_to_6(const std::optional<std::string>& custdisp) {
  return upper_if(custdisp, device_port::is_serial);
}

std::optional<std::string> com1_to_6_trimmed(const std::optional<std::string>& custdisp) {
  if (!custdisp) return std::nullopt;
  // The name is upper-cased, then trimmed, so " com2 " becomes "COM2"; com1_to_6 then finds
  // nothing left to change.
  return com1_to_6(pb::Trim(pb::Upper(*custdisp)));
}

std::optional<std::string> com1_to_8(const std::optional<std::string>& custdisp) {
  return upper_if(custdisp, is_com1_to_8);
}

std::optional<std::string> com_or_lpt(const std::optional<std::string>& custdisp) {
  return upper_if(custdisp, device_port::is_device_port);
}

direct_write::direct_write(const std::optional<std::string>& port, int32_t flags) {
  // With no port or no driver, handle_ stays empty and every write returns false.
  if (!port || gefunc == nullptr) return;
  std::string ls_port = *port;
  const int32_t lnull = 0;
  const int32_t ll_comid =
      gefunc->createfilea(ls_port, kGenericWrite, kNoSharing, lnull, kOpenExisting, flags, lnull);
  // A failed open leaves handle_ empty, so is_open() reports it.
  if (ll_comid == kInvalidHandle) return;
  handle_ = ll_comid;
}

direct_write::~direct_write() { close(); }

bool direct_write::write(std::string_view piece, bool skip_empty) {
  const std::string_view bytes = display_text::piece(piece);
  if (skip_empty && bytes.empty()) return true;
  return write_bytes(bytes);
}

bool direct_write::write_bytes(std::string_view bytes) {
  if (!handle_) return false;
  std::string la_number(bytes);
  uint32_t ll_written = 0;
  // A fresh zeroed overlapped record is used for each write.
  retail_s_overlapped lst_overlapped{};
  return gefunc->writefile(static_cast<uint32_t>(*handle_), la_number, static_cast<uint32_t>(la_number.size()),
                           ll_written, lst_overlapped) != 0;
}

void direct_write::write_each_byte(n_func& func, void (n_func::*pause)(int32_t), int32_t ms,
                                   std::string_view piece) {
  // The pause follows every byte, the last one included; the result of each write is ignored.
  for (char byte : display_text::piece(piece)) {
    write_bytes(std::string_view(&byte, 1));
    (func.*pause)(ms);
  }
}

void direct_write::close() {
  if (!handle_) return;
  // Resetting the handle makes a second close do nothing, so the destructor after an explicit
  // close() does not close twice.
  gefunc->closehandle(*handle_);
  handle_.reset();
}

}  // namespace display_port
