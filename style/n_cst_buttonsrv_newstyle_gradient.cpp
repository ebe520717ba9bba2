/*
 * Registers the gradient look under its class name and draws it. of_drawnewstyle paints into a
 * memory bitmap the size of the client rectangle, then copies the finished picture to the button
 * in one BitBlt. The steps are the state's ramp, icon and caption through of_drawicoandtxt, a
 * border and the focus rectangle. The state comes from ib_pushdown and ib_captured, which the base
 * service keeps, and pushed wins over hot.
 */
#include "style/n_cst_buttonsrv_newstyle_gradient.h"

#include "platform/gdi/gdi.h"
#include "platform/pbui/class_registry.h"
#include "style/icon_and_caption.h"
#include "style/u_newstyle_button.h"

namespace {

// The registry creates a fresh instance of this look whenever the class name is asked for.
const pb::ui::class_registration registration("n_cst_buttonsrv_newstyle_gradient", [] {
  return std::make_unique<n_cst_buttonsrv_newstyle_gradient>();
});

}  // namespace

n_cst_buttonsrv_newstyle_gradient::n_cst_buttonsrv_newstyle_gradient()
    : n_cst_buttonsrv_newstyle("n_cst_buttonsrv_newstyle_gradient") {}

void n_cst_buttonsrv_newstyle_gradient::of_drawnewstyle(int32_t hdc) {
  const int32_t w = ir_buttonclientrect.right - ir_buttonclientrect.left;
  const int32_t h = ir_buttonclientrect.bottom - ir_buttonclientrect.top;
  // Everything is drawn into this memory context first, so no half-drawn button reaches hdc.
  const auto paint_dc = static_cast<int32_t>(gdi::CreateCompatibleDC(static_cast<gdi::Handle>(hdc)));
  const gdi::Handle bitmap = gdi::CreateCompatibleBitmap(static_cast<gdi::Handle>(hdc), w, h);
  const gdi::Handle old_bitmap = gdi::SelectObject(static_cast<gdi::Handle>(paint_dc), bitmap);
  const us_rect rect = ir_buttonclientrect;
  // Pushed reuses the normal pair with its ends swapped, so the ramp runs the other way. Hot uses
  // the move pair instead.
  if (ib_pushdown) {
    of_gradientfill(paint_dc, rect, colorto, colorfrom, style_vedgegradient);
  } else if (ib_captured) {
    of_gradientfill(paint_dc, rect, movecolorfrom, movecolorto, style_vedgegradient);
  } else {
    of_gradientfill(paint_dc, rect, colorfrom, colorto, style_vedgegradient);
  }
  of_drawicoandtxt(paint_dc);
  // The region covers the whole bitmap, from 0,0 to w,h, so FrameRgn puts a one-pixel bordercolor
  // line along its outer edge.
  const gdi::Handle border = gdi::CreateRectRgn(0, 0, w, h);
  const gdi::Handle border_brush = gdi::CreateSolidBrush(static_cast<gdi::ColorRef>(bordercolor));
  gdi::FrameRgn(static_cast<gdi::Handle>(paint_dc), border, border_brush, 1, 1);
  gdi::DeleteObject(border_brush);
  gdi::DeleteObject(border);
  of_drawfocusrect(paint_dc);
  gdi::BitBlt(static_cast<gdi::Handle>(hdc), 0, 0, w, h, static_cast<gdi::Handle>(paint_dc), 0, 0, srccopy);
  // The original bitmap goes back into the memory context before the off-screen bitmap is deleted.
  gdi::SelectObject(static_cast<gdi::Handle>(paint_dc), old_bitmap);
  gdi::DeleteObject(bitmap);
  gdi::DeleteDC(static_cast<gdi::Handle>(paint_dc));
}

void n_cst_buttonsrv_newstyle_gradient::of_drawicoandtxt(int32_t hdc) {
  const icon_and_caption_input in = icon_and_caption_for(hdc);
  // Hot is tested before enabled. A captured button therefore gets moveinfontcolor even when it is
  // disabled, and only a button that is neither hot nor enabled keeps disablefontcolor.
  int32_t color = disablefontcolor;
  if (ib_captured) {
    color = moveinfontcolor;
  } else if (in.enabled) {
    color = fontcolor;
  }
  draw_icon_and_caption(in, [color](uint32_t dc, const std::string& text, gdi::Rect& text_rect) {
    gdi::SetTextColor(dc, static_cast<gdi::ColorRef>(color));
    gdi::DrawTextA(dc, text, static_cast<int32_t>(text.size()), text_rect,
                   gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  });
}
