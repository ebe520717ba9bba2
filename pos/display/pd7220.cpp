// PD-7220 two-line price display behind api_com.dll: a caption on the upper
// line, the amount on the lower.
#include <array>

#include "pos/display/api_com_send.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

// The count declared for both lines, whatever their length.
constexpr int32_t kDeclaredCount = 11;
constexpr std::array<const char*, 4> kCaptions{"Price:", "Sum:", "Cash:", "Change:"};

std::optional<std::string> caption_of(std::optional<int16_t> ai_mode) {
  if (!ai_mode || *ai_mode < 1 || *ai_mode > static_cast<int16_t>(kCaptions.size())) return std::nullopt;
  return kCaptions[static_cast<std::size_t>(*ai_mode - 1)];
}

}  // namespace

void n_func::pos_f_custdisp_pd7220(std::optional<int16_t> ai_mode, const std::optional<std::string>& as_info) {
  if (!display_port::com1_to_8(gs_custdisp)) return;
  const auto caption = caption_of(ai_mode);
  if (!caption) return;
  api_com_display::send_or_report(apptitle, display_text::upper_line(*caption), kDeclaredCount);
  if (!as_info || !display_text::passes_length_rule(*as_info)) return;
  api_com_display::send_or_report(apptitle, display_text::lower_line(*as_info), kDeclaredCount);
}
