/*
 * Registers the XP look and draws it off-screen. The colour set is chosen by state: pushed, then
 * hot, then default button, otherwise normal. body_shader shades the body band by band, then icon
 * and caption are drawn, with edge stripes over them. A dark frame follows a rounded region that
 * also becomes the button's window region, and then come corner pixels and the focus rectangle.
 * Because later steps overwrite earlier ones, the stripes cover the body's outer rows and columns,
 * and the corner pixels sit on top of the frame.
 */
#include "style/n_cst_buttonsrv_newstyle_xp.h"

#include "platform/gdi/gdi.h"
#include "platform/pbui/class_registry.h"
#include "style/icon_and_caption.h"
#include "style/solid_fill.h"
#include "style/u_newstyle_button.h"
#include "style/xp_colour_sets.h"

namespace {

constexpr gdi::ColorRef frame_colour = 0x00743C00;
constexpr gdi::ColorRef corner_dark = 0x009F8665;
constexpr gdi::ColorRef corner_darker = 0x00A27D55;
constexpr gdi::ColorRef corner_soft = 0x00DCCEBF;

const pb::ui::class_registration registration("n_cst_buttonsrv_newstyle_xp",
                                              [] { return std::make_unique<n_cst_buttonsrv_newstyle_xp>(); });

// The body: one colour step per band, the first band already one step on.
class body_shader {
 public:
  // pushed is held by reference, so each band reads the flag as it is at that moment.
  body_shader(gdi::Handle dc, const gdi::Rect& client, const xp_colour_set& set, const bool& pushed)
      : dc_(dc), client_(client), red_(set.body_red), green_(set.body_green), blue_(set.body_blue), pushed_(pushed) {}

  // Each call moves all three channels by one before filling, so even the first band is one step
  // off the set's body colour. Pushed brightens downwards and every other state darkens. top and
  // bottom are rows relative to the client top, with bottom excluded.
  void band(int32_t top, int32_t bottom) {
    const int16_t step = pushed_ ? 1 : -1;
    red_ = static_cast<int16_t>(red_ + step);
    green_ = static_cast<int16_t>(green_ + step);
    blue_ = static_cast<int16_t>(blue_ + step);
    fill_solid(dc_, gdi::RGB(static_cast<uint32_t>(red_), static_cast<uint32_t>(green_), static_cast<uint32_t>(blue_)),
               {{client_.left, client_.top + top, client_.right, client_.top + bottom}});
  }
  // Row n is the single pixel row n - 1.
  void row(int32_t n) { band(n - 1, n); }

 private:
  gdi::Handle dc_;
  gdi::Rect client_;
  int16_t red_, green_, blue_;
  const bool& pushed_;
};

// Rows 1 to 8 take a step each, then one band covers rows 8 to last - 9 with a single step, and
// the last eight rows step again. For height 30 (last 29), the steps land on pixel rows 0 to 7,
// then 8 to 19, then 20 to 27. When height is 17 or less, row-by-row shading resumes at row 8 and
// continues to last - 1.
void shade_body(body_shader& shader, int32_t height) {
  const int32_t last = height - 1;
  for (int32_t n = 1; n <= 8; ++n) shader.row(n);
  if (last - 8 <= 8) {
    for (int32_t n = 8; n <= last - 1; ++n) shader.row(n);
    return;
  }
  shader.band(8, last - 9);
  for (int32_t n = last - 8; n <= last - 1; ++n) shader.row(n);
}

// Each edge gets a two-pixel outer fill, then a two-pixel inner fill shifted one pixel inward. On
// the left, for example, column 0 keeps set.left while columns 1 and 2 become set.left1. Top and
// bottom are drawn last, so they win where they cross the sides.
void draw_stripes(gdi::Handle dc, const gdi::Rect& c, const xp_colour_set& set) {
  fill_solid(dc, set.left, {{c.left, c.top, c.left + 2, c.bottom}});
  fill_solid(dc, set.left1, {{c.left + 1, c.top, c.left + 3, c.bottom}});
  fill_solid(dc, set.right, {{c.right - 2, c.top, c.right, c.bottom}});
  fill_solid(dc, set.right1, {{c.right - 3, c.top, c.right - 1, c.bottom}});
  fill_solid(dc, set.top, {{c.left, c.top, c.right, c.top + 2}});
  fill_solid(dc, set.top1, {{c.left, c.top + 1, c.right, c.top + 3}});
  fill_solid(dc, set.bottom, {{c.left, c.bottom - 2, c.right, c.bottom}});
  fill_solid(dc, set.bottom1, {{c.left, c.bottom - 3, c.right, c.bottom - 1}});
}

// Next to each corner, the two edge pixels turn dark and the diagonal pixel darker. The softening
// pixels appear only with the normal set.
void draw_corners(gdi::Handle dc, int32_t w, int32_t h, bool normal_set) {
  struct corner {
    int32_t x, y;
    gdi::ColorRef colour;
    bool normal_only;
  };
  const corner corners[] = {
      {1, 0, corner_dark, false},         {0, 1, corner_dark, false},         {1, 1, corner_darker, false},
      {1, 2, corner_soft, true},          {2, 1, corner_soft, true},          {1, h - 1, corner_dark, false},
      {0, h - 2, corner_dark, false},     {1, h - 2, corner_darker, false},   {1, h - 3, corner_soft, true},
      {2, h - 2, corner_soft, true},      {w - 2, 0, corner_dark, false},     {w - 1, 1, corner_dark, false},
      {w - 2, 1, corner_darker, false},   {w - 2, 2, corner_soft, true},      {w - 3, 1, corner_soft, true},
      {w - 2, h - 1, corner_dark, false}, {w - 1, h - 2, corner_dark, false}, {w - 2, h - 2, corner_darker, false},
      {w - 2, h - 3, corner_soft, true},  {w - 3, h - 2, corner_soft, true},
  };
  for (const corner& p : corners) {
    if (!p.normal_only || normal_set) gdi::SetPixel(dc, p.x, p.y, p.colour);
  }
  // The two bottom corner pixels are reset to the system button face colour after the table.
  gdi::SetPixel(dc, w - 1, h - 1, gdi::GetSysColor(gdi::COLOR_BTNFACE));
  gdi::SetPixel(dc, 0, h - 1, gdi::GetSysColor(gdi::COLOR_BTNFACE));
}

}  // namespace

n_cst_buttonsrv_newstyle_xp::n_cst_buttonsrv_newstyle_xp() : n_cst_buttonsrv_newstyle("n_cst_buttonsrv_newstyle_xp") {}

void n_cst_buttonsrv_newstyle_xp::of_drawnewstyle(int32_t hdc) {
  const auto screen_dc = static_cast<gdi::Handle>(hdc);
  const us_rect client = ir_buttonclientrect;
  const int32_t w = client.right - client.left;
  const int32_t h = client.bottom - client.top;
  const gdi::Handle paint_dc = gdi::CreateCompatibleDC(screen_dc);
  const gdi::Handle bitmap = gdi::CreateCompatibleBitmap(screen_dc, w, h);
  const gdi::Handle old_bitmap = gdi::SelectObject(paint_dc, bitmap);

  const xp_colour_set* set = &xp_normal_set();
  if (ib_pushdown) {
    set = &xp_pushed_set();
  } else if (ib_captured) {
    set = &xp_hot_set();
  } else if (iuo_requestor->Default()) {
    set = &xp_default_set();
  }
  body_shader shader(paint_dc, client, *set, ib_pushdown);
  shade_body(shader, h);
  of_drawicoandtxt(static_cast<int32_t>(paint_dc));
  draw_stripes(paint_dc, client, *set);

  // The region is one pixel larger than the bitmap, with 3-by-3 rounded corners. It is framed on
  // the bitmap and then handed to SetWindowRgn with redraw on. Only the brush is deleted here.
  const gdi::Handle region = gdi::CreateRoundRectRgn(0, 0, w + 1, h + 1, 3, 3);
  const gdi::Handle frame_brush = gdi::CreateSolidBrush(frame_colour);
  gdi::FrameRgn(paint_dc, region, frame_brush, 1, 1);
  pb::ui::SetWindowRgn(static_cast<pb::ui::handle>(il_hrequestor), region, true);
  gdi::DeleteObject(frame_brush);

  // The set is compared by address with the normal set, and that decides whether the soft corner
  // pixels are drawn.
  draw_corners(paint_dc, w, h, set == &xp_normal_set());
  of_drawfocusrect(static_cast<int32_t>(paint_dc));
  gdi::BitBlt(screen_dc, 0, 0, w, h, paint_dc, 0, 0, srccopy);
  gdi::SelectObject(paint_dc, old_bitmap);
  gdi::DeleteObject(bitmap);
  gdi::DeleteDC(paint_dc);
}

void n_cst_buttonsrv_newstyle_xp::of_drawicoandtxt(int32_t hdc) {
  const icon_and_caption_input in = icon_and_caption_for(hdc);
  const bool enabled = in.enabled;
  // Enabled text uses the context's current text colour, with length -1 for a terminated string.
  // Disabled text is embossed: highlight text is drawn one pixel down and right, then the
  // rectangle moves back and shadow text is drawn on top in the original place.
  draw_icon_and_caption(in, [enabled](uint32_t dc, const std::string& text, gdi::Rect& text_rect) {
    constexpr uint32_t format = gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE;
    if (enabled) {
      gdi::DrawTextA(dc, text, -1, text_rect, format);
      return;
    }
    const auto length = static_cast<int32_t>(text.size());
    gdi::SetTextColor(dc, gdi::GetSysColor(color_btnhighlight));
    gdi::OffsetRect(text_rect, 1, 1);
    gdi::DrawTextA(dc, text, length, text_rect, format);
    gdi::OffsetRect(text_rect, -1, -1);
    gdi::SetTextColor(dc, gdi::GetSysColor(color_btnshadow));
    gdi::DrawTextA(dc, text, length, text_rect, format);
  });
}
