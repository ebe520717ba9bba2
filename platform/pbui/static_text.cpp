/*
 * Gives static text its default text and colour and turns left-button presses into its clicked and
 * doubleclicked events. Unhandled messages fall through to the control's own handling. Painting
 * draws the text over the already painted background with the control's font.
 */
#include "platform/pbui/static_text.h"

#include "platform/pbui/runtime.h"
#include "platform/pbui/runtime_colors.h"

namespace pb::ui {

static_text::static_text(std::string class_name) : control(std::move(class_name)) {
  Text = "none";
  TextColor = color_window_text;
  // Without a script, both events report the message object's return value, or 0 when there is
  // none.
  define_event("clicked", [](const message&) { return current_runtime().default_event_result(); });
  define_event("doubleclicked", [](const message&) { return current_runtime().default_event_result(); });
}

int32_t static_text::default_handling(const message& m) {
  if (m.msg == WM_LBUTTONDOWN) {
    // The message itself answers 0, whatever the event returned.
    TriggerEvent("clicked");
    return 0;
  }
  if (m.msg == WM_LBUTTONDBLCLK) {
    TriggerEvent("doubleclicked");
    return 0;
  }
  return control::default_handling(m);
}

void static_text::default_paint() {
  const gdi::Handle dc = gdi::CreateCanvasDC(canvas());
  gdi::Rect text_rect{0, 0, pixel_width(), pixel_height()};
  // Transparent mode draws only the glyphs, so the background painted earlier shows through.
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, screen_color(TextColor));
  const gdi::Handle old_font = gdi::SelectObject(dc, font_handle());
  gdi::DrawTextA(dc, Text, -1, text_rect, gdi::DT_LEFT);
  // The previous font is selected back before the context is deleted.
  gdi::SelectObject(dc, old_font);
  gdi::DeleteDC(dc);
}

}  // namespace pb::ui
