/*
 * Computes where the button's icon and caption go, then paints them. Drawing uses the given device
 * context in transparent background mode, and any font and text colour the code selects are
 * restored afterwards.
 */
#include "style/icon_and_caption.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/icon.h"
#include "platform/pbui/messages.h"
#include "platform/pbui/window_entries.h"

namespace {

// Win32's DI_NORMAL, which draws both the image and the mask of the icon.
constexpr uint32_t di_normal = 3;
// DST_ICON combined with DSS_DISABLED, so DrawStateA draws the icon greyed.
constexpr uint32_t dst_icon_disabled = 3 + 32;

// Half of a value rounded towards minus infinity.
int32_t floor_half(int32_t value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Only one icon is drawn. The hot icon wins when the button is hot or pushed, even if it is
// disabled; an enabled button without a normal icon gets no icon.
void draw_icon(const icon_and_caption_input& in, const icon_and_caption_layout& at) {
  const int32_t size = in.icon_size;
  if ((in.hot || in.pushed) && in.move_icon != 0) {
    gdi::DrawIconEx(in.hdc, at.x, at.y, in.move_icon, size, size, 0, 0, di_normal);
  } else if (in.enabled && in.normal_icon != 0) {
    gdi::DrawIconEx(in.hdc, at.x, at.y, in.normal_icon, size, size, 0, 0, di_normal);
  } else if (!in.enabled) {
    gdi::DrawStateA(in.hdc, 0, 0, in.normal_icon, 0, at.x, at.y, size, size, dst_icon_disabled);
  }
}

}  // namespace

icon_and_caption_layout layout_icon_and_caption(const icon_and_caption_input& in) {
  const int32_t width = in.client.right - in.client.left;
  const int32_t height = in.client.bottom - in.client.top;
  const int32_t size = in.icon_size;
  icon_and_caption_layout at;
  // For example, in a 100x30 client with a 16-pixel icon, y = floor_half(14) + 1 = 8 and x = 22 -
  // 16 = 6; with no caption, x = floor_half(84) = 42.
  at.y = static_cast<int16_t>(floor_half(height - size) + 1);
  at.x = static_cast<int16_t>(size < 20 ? 22 - size : 4);
  if (in.text.empty()) at.x = static_cast<int16_t>(floor_half(width - size));
  at.text_rect = in.client;
  // The caption starts 4 pixels right of the icon, at left + 20 for a 16-pixel icon; without an
  // icon it uses the whole client area.
  if (in.normal_icon != 0) at.text_rect.left = in.client.left + size + 4;
  // The one-pixel shift happens only when the button is both pushed and enabled.
  if (in.pushed && in.enabled) {
    gdi::OffsetRect(at.text_rect, 1, 1);
    ++at.y;
    ++at.x;
  }
  return at;
}

void draw_icon_and_caption(const icon_and_caption_input& in, const caption_drawer& draw_caption) {
  icon_and_caption_layout at = layout_icon_and_caption(in);
  gdi::SetBkMode(in.hdc, gdi::TRANSPARENT);
  draw_icon(in, at);
  // The button's own font is fetched through WM_GETFONT so the caption matches it.
  const auto font = static_cast<gdi::Handle>(pb::ui::SendMessageA(in.button_window, pb::ui::WM_GETFONT, 0, 0));
  const gdi::Handle old_font = gdi::SelectObject(in.hdc, font);
  const gdi::ColorRef old_color = gdi::SetTextColor(in.hdc, gdi::RGB(0, 0, 0));
  draw_caption(in.hdc, in.text, at.text_rect);
  gdi::SetTextColor(in.hdc, old_color);
  gdi::SelectObject(in.hdc, old_font);
}
