// The DIY-POS amount display through api_com.dll: twelve position codes,
// filled from the right, and the two-byte total marker in one send of 14.
#include <optional>
#include <string>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/messagebox.h"
#include "platform/pb/pbstring.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

constexpr char kFill = 0x3A;
constexpr int kPointFold = 11;  // a digit's code plus 11: the digit with its point
constexpr int32_t kPositions = 12;
constexpr int32_t kFrameBytes = 14;
constexpr int32_t kPauseMs = 20;
const std::string kTotal = "\xFF\x01";
const std::string kNotTotal = "\x01\xFF";

// The byte before the first point takes the point into its code; later
// points stay. A text that begins with the point is read as "0" before it.
std::string fold_point(std::string s) {
  const std::size_t point = s.find('.');
  if (point == std::string::npos) return s;
  if (point == 0) return fold_point("0" + s);
  s[point - 1] = static_cast<char>(static_cast<unsigned char>(s[point - 1]) + kPointFold);
  return s.erase(point, 1);
}

std::string positions_of(const std::string& outputstr) {
  const std::string s = fold_point(pb::Trim(display_text::piece(outputstr)));
  return pb::Right(std::string(kPositions, kFill) + s, kPositions);
}

}  // namespace

void n_func::pos_f_diy_custdisp(const std::optional<std::string>& outputstr, std::optional<bool> ab_total) {
  if (!outputstr || !display_port::com1_to_6(gs_custdisp)) return;
  if (!display_text::passes_length_rule(*outputstr)) return;
  const std::string frame = positions_of(*outputstr) + (ab_total.value_or(false) ? kTotal : kNotTotal);
  pos_f_delay(kPauseMs);
  if (gefunc != nullptr && gefunc->com_send(frame, kFrameBytes)) return;
  pb::MessageBox(apptitle, "客显数据传送错误，建议重新启动。");
}
