// The Posiflex displays: a few control pieces and the caller's texts as
// passed, each piece in one write, no pauses. A null text leaves the piece
// that holds it unwritten.
#include <initializer_list>
#include <optional>
#include <string>

#include "pos/display/control_bytes.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

using namespace control_bytes;

using piece_t = std::optional<std::string>;

// The text between a head and a tail of control bytes; null stays null.
piece_t around(const std::string& head, const piece_t& text, const std::string& tail) {
  if (!text) return std::nullopt;
  return head + std::string(display_text::piece(*text)) + tail;
}

// The byte of a code, or nothing for 0 (a piece cannot carry a zero byte).
std::string code_byte(int16_t code) {
  const char byte = display_text::lamp_byte(code);
  return byte == 0 ? std::string() : std::string(1, byte);
}

// The pieces in order, each in one write.
void send_pieces(const std::optional<std::string>& custdisp, std::initializer_list<piece_t> pieces) {
  display_port::direct_write out(display_port::com1_to_6(custdisp), display_port::kFileFlagOverlapped);
  if (!out.is_open()) return;
  for (const auto& piece : pieces) {
    if (piece) out.write(*piece);
  }
}

}  // namespace

void n_func::pos_f_custdisp_posiflex100(const std::optional<std::string>& as_str, int16_t as_stu) {
  const std::string tail = std::string{kCR, kNAK, kSOH} + code_byte(as_stu) + kSOH;
  send_pieces(gs_custdisp, {std::string{kNAK, kDC4, kSTX}, around(std::string{kNAK, kSTX}, as_str, tail)});
}

void n_func::pos_f_custdisp_posiflex2101(const std::optional<std::string>& as_str,
                                         const std::optional<std::string>& as_price) {
  send_pieces(gs_custdisp, {std::string{kSO, kFF}, around("", as_str, std::string{kCR, kDC2, kLF}), as_price});
}

void n_func::pos_f_custdisp_posiflex2200(const std::optional<std::string>& outputstr) {
  send_pieces(gs_custdisp, {std::string{kSO}, std::string{kSYN}, outputstr});
}

void n_func::pos_f_custdisp_posiflex7000(const std::optional<std::string>& as_str,
                                         const std::optional<std::string>& as_price) {
  send_pieces(gs_custdisp, {std::string{kNAK}, around("", as_str, std::string{kDLE, kSYN, kLF}), as_price});
}
