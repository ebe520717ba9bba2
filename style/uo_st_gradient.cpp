/*
 * Paints a static text control by hand. On each paint it fills the client area with a two-colour
 * gradient, draws the picture at the left edge and puts one vertically centred line of text over
 * it. The picture handle is made once, by the constructor event, from picname, and the destructor
 * event frees it, so later changes to picname do not show. Resize and enable changes post a
 * repaint, and a left button release raises the clicked event.
 */
#include "style/uo_st_gradient.h"

#include "platform/gdi/icon.h"
#include "platform/pbui/class_registry.h"
#include "platform/pbui/global_functions.h"
#include "platform/pbui/runtime.h"
#include "platform/pbui/window_entries.h"

using pb::ui::message;

namespace {

constexpr uint32_t di_normal = 3;

int32_t current_result() { return pb::ui::current_runtime().default_event_result(); }

const pb::ui::class_registration registration("uo_st_gradient", [] { return std::make_unique<uo_st_gradient>(); });

}  // namespace

uo_st_gradient::uo_st_gradient() : static_text("uo_st_gradient") {
  set_initial_size(969, 212);
  TextSize = -9;
  Weight = 400;
  FontCharSet = 134;
  FontPitch = 2;
  FaceName = "宋体";
  TextColor = 33554432;
  BackColor = 67108864;
  Text = "text";
  map_events();
}

void uo_st_gradient::map_events() {
  define_event("paint", [this](const message& m) { return paint(static_cast<int32_t>(m.wparam)); });
  // The mouse handlers get only the flags; their coordinates are passed as 0.
  define_event("ue_leftbuttondown", [this](const message& m) { return ue_leftbuttondown(m.wparam, 0, 0); });
  define_event("ue_dbclk", [this](const message& m) { return ue_dbclk(m.wparam, 0, 0); });
  define_event("ue_lbuttonup", [this](const message& m) { return ue_lbuttonup(m.wparam, 0, 0); });
  define_event("ue_size", [this](const message& m) { return ue_size(m.wparam, 0, 0); });
  define_event("ue_enabled", [this](const message& m) { return ue_enabled(m.wparam != 0); });
  define_event("constructor", [this](const message&) { return constructor(); });
  define_event("destructor", [this](const message&) { return destructor(); });
  map_message(pb::ui::WM_PAINT, "paint");
  map_message(pb::ui::WM_LBUTTONDOWN, "ue_leftbuttondown");
  map_message(pb::ui::WM_LBUTTONDBLCLK, "ue_dbclk");
  map_message(pb::ui::WM_LBUTTONUP, "ue_lbuttonup");
  map_message(pb::ui::WM_SIZE, "ue_size");
  map_message(pb::ui::WM_ENABLE, "ue_enabled");
}

int32_t uo_st_gradient::paint(int32_t) {
  of_paint();
  return 1;
}

int32_t uo_st_gradient::ue_leftbuttondown(uint32_t, int16_t, int16_t) { return 1; }

int32_t uo_st_gradient::ue_dbclk(uint32_t, int16_t, int16_t) { return 1; }

int32_t uo_st_gradient::ue_lbuttonup(uint32_t, int16_t, int16_t) {
  TriggerEvent("clicked");
  return current_result();
}

int32_t uo_st_gradient::ue_size(uint32_t, int16_t, int16_t) {
  // The repaint is posted to run later rather than painted inside the size message.
  post_call([this] { of_paint(); });
  return current_result();
}

int32_t uo_st_gradient::ue_enabled(bool) {
  post_call([this] { of_paint(); });
  return current_result();
}

int32_t uo_st_gradient::constructor() {
  il_pic = of_geticonhandle(picname, picsize);
  return current_result();
}

int32_t uo_st_gradient::destructor() {
  if (il_pic != 0) pb::ui::host_functions().call<uint32_t>("destroyicon", static_cast<uint32_t>(il_pic));
  return current_result();
}

// Splits a colour whose low byte is red into 16-bit channels, moving each byte to the high half:
// 0x00123456 gives red 0x5600, green 0x3400 and blue 0x1200.
void uo_st_gradient::of_splitrgb(int32_t al_color, int32_t& red, int32_t& green, int32_t& blue) {
  red = (al_color % 256) * 256;
  al_color = al_color / 256;
  green = (al_color % 256) * 256;
  blue = (al_color / 256) * 256;
}

void uo_st_gradient::set_vertex_colour(trivertex& vertex, int32_t colour) {
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  of_splitrgb(colour, red, green, blue);
  vertex.red = static_cast<uint16_t>(red & 0xFFFF);
  vertex.green = static_cast<uint16_t>(green & 0xFFFF);
  vertex.blue = static_cast<uint16_t>(blue & 0xFFFF);
}

void uo_st_gradient::of_paint() {
  const auto hwnd = Handle();
  pb::ui::GetClientRect(hwnd, winrect);
  // Validating the client area clears the pending paint, because the drawing goes through GetDC
  // and not a paint pair; without it the system keeps sending WM_PAINT.
  pb::ui::ValidateRect(hwnd, &winrect);
  const gdi::Handle dc = pb::ui::GetDC(hwnd);
  const auto width = static_cast<int16_t>(winrect.right - winrect.left);
  const auto height = static_cast<int16_t>(winrect.bottom - winrect.top);

  // The rectangle mesh uses vertices 0 and 2 as opposite corners, so only those two get colours; 1
  // and 3 carry positions only.
  const gradient_rect mesh{0, 2};
  corner[0].x = 0;
  corner[0].y = 0;
  corner[1].x = width + 1;
  corner[1].y = 0;
  corner[2].x = width + 1;
  corner[2].y = height + 1;
  corner[3].x = 0;
  corner[3].y = height + 1;
  // With gradient_fill 1 il_color_end comes first and the fill is horizontal; with 2 end comes
  // first, vertical; with 3 begin comes first, horizontal; with 4 or empty begin comes first,
  // vertical.
  const bool end_first = gradient_fill.has_value() && *gradient_fill < 3;
  set_vertex_colour(corner[0], end_first ? il_color_end : il_color_begin);
  set_vertex_colour(corner[2], end_first ? il_color_begin : il_color_end);

  // Zero corner radii make the region a plain rectangle over the client area, and the fill is
  // clipped to it.
  const gdi::Handle clip = gdi::CreateRoundRectRgn(0, 0, width + 1, height + 1, 0, 0);
  gdi::SelectClipRgn(dc, clip);
  const bool horizontal = gradient_fill == 1 || gradient_fill == 3;
  gdi::GradientFill(dc, corner.data(), 4, &mesh, 1, horizontal ? gradient_fill_rect_h : gradient_fill_rect_v);
  gdi::SelectClipRgn(dc, 0);
  gdi::DeleteObject(clip);

  // A height of 30 and picsize 16 put the picture's top at 7.
  const auto picture_y = static_cast<int16_t>((height - picsize) / 2);
  rect text_rect = winrect;
  // Without a picture the text starts 3 pixels in; with one it starts after the picture plus a
  // 7-pixel gap, which is 23 for size 16.
  text_rect.left = il_pic < 1 ? winrect.left + 3 : winrect.left + picsize + 7;
  gdi::SetBkMode(dc, transparent);
  if (il_pic > 0) {
    gdi::DrawIconEx(dc, 3, picture_y, static_cast<gdi::Handle>(il_pic), picsize, picsize, 0, 0, di_normal);
  }
  // The control's own font is fetched by message and selected; the font and the text colour are
  // restored before the DC is released.
  const auto font = static_cast<gdi::Handle>(pb::ui::SendMessageA(hwnd, static_cast<uint32_t>(wm_getfont), 0, 0));
  const gdi::Handle old_font = gdi::SelectObject(dc, font);
  const gdi::ColorRef old_colour = gdi::SetTextColor(dc, static_cast<gdi::ColorRef>(TextColor));
  gdi::DrawTextA(dc, Text, -1, text_rect, dt_vcenter + dt_singleline);
  gdi::SetTextColor(dc, old_colour);
  gdi::SelectObject(dc, old_font);
  pb::ui::ReleaseDC(hwnd, dc);
}
