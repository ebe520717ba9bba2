/*
 * Declares the gradient static text: the public look settings that of_paint reads, the message
 * handlers, the picture helpers and a private table of named platform constants. winrect and
 * corner are scratch state rewritten on every paint. il_pic lives from the constructor event to
 * the destructor event.
 */
#pragma once
// A static text painted on a two-colour gradient with a stock picture at
// its left edge and one line of text. Place it on a window:
//
//   auto& panel = w.place(std::make_unique<uo_st_gradient>(), 2112, 0, 823, 1740);
//   panel.Text = "";
//   panel.TextColor = 0x00FFFFFF;
//   panel.FaceName = "黑体"; panel.TextSize = -20; panel.Weight = 700;
//
// The picture is made once, by the constructor event, and destroyed through
// the host's destroyicon by the destructor event.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/pb/pbstring.h"
#include "platform/pbui/static_text.h"

class uo_st_gradient : public pb::ui::static_text {
 public:
  using rect = gdi::Rect;
  using trivertex = gdi::TriVertex;
  using gradient_rect = gdi::GradientRect;
  struct logfont {
    int32_t lfheight = 0, lfwidth = 0, lfescapement = 0, lforientation = 0, lfweight = 0;
    char lfitalic = 0, lfunderline = 0, lfstrikeout = 0, lfcharset = 0, lfoutprecision = 0, lfclipprecision = 0,
         lfquality = 0, lfpitchandfamily = 0;
    char lffacename[32] = {};
  };

  uo_st_gradient();

  // Colours with red in the low byte, as of_splitrgb reads them; which of the two starts the fill
  // depends on gradient_fill.
  int32_t il_color_end = 16774125;
  int32_t il_color_begin = 16760410;
  // Read only by the constructor event; a later change leaves the picture as it was.
  pb::nstring picname = std::string("Custom038!");
  // The side of the drawn picture in pixels, also used to centre it vertically and to offset the
  // text.
  int16_t picsize = 16;
  // Values 1 and 3 fill horizontally, and anything else, empty included, fills vertically; values
  // below 3 swap the two colours.
  std::optional<int16_t> gradient_fill = 1;

  int32_t paint(int32_t hdc);
  int32_t ue_leftbuttondown(uint32_t flags, int16_t xpos, int16_t ypos);
  int32_t ue_dbclk(uint32_t flags, int16_t xpos, int16_t ypos);
  int32_t ue_lbuttonup(uint32_t flags, int16_t xpos, int16_t ypos);
  int32_t ue_size(uint32_t sizetype, int16_t newwidth, int16_t newheight);
  int32_t ue_enabled(bool enable);
  int32_t constructor();
  int32_t destructor();

  void of_paint();
  void of_splitrgb(int32_t al_color, int32_t& red, int32_t& green, int32_t& blue);
  // Gives the loaded icon handle, or 0 when the name is not found.
  int32_t of_geticonhandle(const pb::nstring& as_iconname, int16_t ai_size);
  int32_t of_getstockicon(const pb::nstring& as_stockbitmap, int16_t& ai_imagetype);
  int32_t of_getmaskcolor(int32_t al_bitmaphandle);

  // The picture handle, for observers.
  int32_t picture() const { return il_pic; }

 private:
  void map_events();
  void set_vertex_colour(trivertex& vertex, int32_t colour);

  // Background mode that leaves the gradient visible behind the text.
  static constexpr uint32_t transparent = 1;
  static constexpr uint32_t bdr_raisedouter = 1, bdr_sunkenouter = 2, bdr_raisedinner = 4, bdr_sunkeninner = 8,
                            bdr_outer = 3, bdr_inner = 12;
  static constexpr uint32_t bf_left = 1, bf_right = 4, bf_top = 2, bf_bottom = 8, bf_rect = 15;
  static constexpr uint32_t color_background = 1, color_highlight = 13, color_highlighttext = 14, color_menu = 4,
                            color_window = 5, color_menutext = 7, color_windowtext = 8, color_activecaption = 2,
                            color_btnface = 15, color_infobk = 24;
  static constexpr uint32_t image_bitmap = 0, image_icon = 1, image_cursor = 2, image_enhmetafile = 3;
  static constexpr uint32_t lr_defaultcolor = 0, lr_monochrome = 1, lr_color = 2, lr_copyreturnorg = 4,
                            lr_copydeleteorg = 8, lr_loadfromfile = 16, lr_loadtransparent = 32,
                            lr_defaultsize = 64, lr_vgacolor = 128, lr_loadmap3dcolors = 4096,
                            lr_createdibsection = 8192, lr_copyfromresource = 16384, lr_shared = 32768;
  static constexpr uint32_t ps_solid = 0;
  static constexpr uint32_t dt_left = 0, dt_center = 1, dt_right = 2, dt_vcenter = 4, dt_bottom = 8,
                            dt_singleline = 32, dt_calcrect = 1024, dt_wordbreak = 16;
  static constexpr uint32_t gradient_fill_rect_h = 0, gradient_fill_rect_v = 1, gradient_fill_triangle = 2,
                            gradient_fill_op_flag = 255;
  static constexpr int16_t color_btnhighlight = 20, color_btnshadow = 16;
  static constexpr int16_t dst_icon = 3, dst_bitmap = 4, dss_normal = 0, dss_disabled = 32, dss_mono = 128,
                           dss_union = 16;
  static constexpr int16_t sm_cymenu = 15, sm_cxmenucheck = 71;
  static constexpr int16_t white_brush = 0, gray_brush = 1, ltgray_brush = 2, dkgray_brush = 3, black_brush = 4,
                           null_brush = 5, white_pen = 6, black_pen = 7, null_pen = 8, oem_fixed_font = 10,
                           ansi_fixed_font = 11, ansi_var_font = 12, system_font = 13;
  // Message id sent to the control to fetch its font.
  static constexpr int16_t wm_getfont = 49;
  static constexpr int32_t srccopy = 13369376, notsrccopy = 3342344, srcand = 8913094, srcinvert = 6684742;

  rect winrect{};
  // 0 means no picture; of_paint draws it only when it is above 0 and shifts the text right when
  // it is 1 or more.
  int32_t il_pic = 0;
  // Rewritten at the start of each paint with the client rectangle's corners.
  std::array<trivertex, 4> corner{};
  // "11" loads the picture from the version 11 runtime library and any other value from version 9;
  // the id lookup always uses version 9.
  pb::nstring gs_icov = std::string("9");
};
