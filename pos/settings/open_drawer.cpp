#include <array>
#include <string_view>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/pbstring.h"
#include "pos/n_func.h"
#include "pos/settings/device_port.h"
#include "pos/settings/mainboard_drawer.h"

namespace {

// Hisense POS mainboards that open their drawer through the drawer library.
constexpr std::array<mainboard_drawer, 4> kMainboards{{
    {"海信370", 1},
    {"海信9575", 2},
    {"海信460/560", 3},
    {"海信563/760", 4},
}};

// The kick bytes: one value per comma-separated field, an empty field or a
// text that is no number giving 0; each goes out as its low-order byte.
std::string parse_kick_bytes(const std::string& order) {
  std::string bytes;
  std::string field;
  for (char c : order + ",") {
    if (c != ',') {
      field += c;
      continue;
    }
    bytes.push_back(static_cast<char>(static_cast<uint8_t>(pb::Integer(field))));
    field.clear();
  }
  return bytes;
}

// Writes the kick bytes one byte per write, without pauses. A port that
// cannot be opened gets nothing.
void send_kick_bytes(n_func& self, const std::string& port, const std::string& order) {
  const std::string bytes = parse_kick_bytes(order);
  const std::optional<int32_t> handle = device_port::open_for_writing(port);
  if (!handle) return;
  device_port::write_each_byte(self, *handle, bytes, 0);
  gefunc->closehandle(*handle);
}

// Opens the configured drawer and counts the opening; an empty kick-byte
// setting or a drawer that is neither a mainboard nor a known port does
// nothing and counts nothing.
void open_and_count(n_func& self) {
  if (self.gs_drawer_ord.empty() || !gefunc) return;
  const std::string port = pb::Upper(self.gs_drawer);
  if (std::optional<int16_t> type = mainboard_type(kMainboards, port)) {
    gefunc->openmbdrawer(*type);
    self.of_add_opendrawer_number();
    return;
  }
  if (!device_port::is_device_port(port)) return;
  send_kick_bytes(self, port, self.gs_drawer_ord);
  self.of_add_opendrawer_number();
}

}  // namespace

void n_func::of_open_drawer() {
  if (gl_open_drawer && *gl_open_drawer == 1) return;
  open_and_count(*this);
}

void n_func::of_open_drawer_last() {
  if (gl_open_drawer && *gl_open_drawer == 0) return;
  open_and_count(*this);
}
