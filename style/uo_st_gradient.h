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

#include "platform/pb/pbstring.h"
#include "platform/pb/ui/static_text.h"
#include "platform/win32/gdi/gdi.h"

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

  int32_t il_color_end = 16774125;
  int32_t il_color_begin = 16760410;
  pb::nstring picname = std::string("Custom038!");
  int16_t picsize = 16;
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
  int32_t of_geticonhandle(const pb::nstring& as_iconname, int16_t ai_size);
  int32_t of_getstockicon(const pb::nstring& as_stockbitmap, int16_t& ai_imagetype);
  int32_t of_getmaskcolor(int32_t al_bitmaphandle);

  // The picture handle, for observers.
  int32_t picture() const { return il_pic; }

 private:
  void map_events();
  void set_vertex_colour(trivertex& vertex, int32_t colour);

  rect winrect{};
  int32_t il_pic = 0;
  std::array<trivertex, 4> corner{};
  pb::nstring gs_icov = std::string("9");
};
