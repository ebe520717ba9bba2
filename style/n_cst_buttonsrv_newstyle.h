#pragma once
// The base style service of u_newstyle_button: binding to the button and its
// window, the owner-draw style, the copies of the button's appearance
// variables, the two icons, the client/caption/icon rectangles, the pushed
// and hot states with mouse capture, the posted click, the paint frame
// around the look's drawing and the focus rectangle. The look itself is
// of_drawnewstyle, empty here and overridden by the descendants.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gdi/rect.h"
#include "platform/pb/pbstring.h"
#include "platform/pbui/power_object.h"
#include "platform/pbui/window_entries.h"
#include "style/icon_and_caption.h"

namespace pb::ui {
class control;
class window;
}  // namespace pb::ui

class u_newstyle_button;

class n_cst_buttonsrv_newstyle : public pb::ui::power_object {
 public:
  using us_rect = gdi::Rect;
  using tagpaintstruct = pb::ui::paint_struct;

  n_cst_buttonsrv_newstyle();
  ~n_cst_buttonsrv_newstyle() override;

  // Copies of the button's variables (overwritten when the service binds).
  u_newstyle_button* iuo_requestor = nullptr;
  bool havefocusrect = false;
  int16_t tooltiptype = 1;
  pb::nstring normaliconame = std::string("sort!");
  pb::nstring mmoveiconame = std::string();
  uint16_t icosize = 16;
  int16_t ico_align = 0;  // 0 left, 1 top, 2 right, 3 bottom, 4 floating
  int32_t textcolor = 0;
  int32_t disabletextcolor = 8421504;
  int32_t moveintextcolor = 255;

  // Events the button forwards; 1 means handled, 0 lets the default run.
  virtual int32_t getfocus();
  virtual int32_t losefocus();
  virtual int32_t ue_enable(bool enable);
  virtual int32_t ue_keydown(int16_t key, uint32_t keyflags);
  virtual int32_t ue_keyup(int16_t key, uint32_t keyflags);
  virtual int32_t ue_lbuttondbclk(uint32_t flags, int16_t xpos, int16_t ypos);
  virtual int32_t ue_lbuttondown(uint32_t flags, int16_t xpos, int16_t ypos);
  virtual int32_t ue_lbuttonup(uint32_t flags, int16_t xpos, int16_t ypos);
  virtual int32_t ue_mousemove(uint32_t flags, int16_t xpos, int16_t ypos);
  virtual int32_t ue_paint(int32_t hdc);
  virtual int32_t ue_size(uint32_t sizetype, int16_t newwidth, int16_t newheight);

  void of_loadbuttonproperties();
  pb::ui::window* of_getparentwindow(pb::ui::control* ado_child);
  void of_setbuttonownerdraw(std::optional<bool> ab_odraw);
  uint32_t of_bitor(uint32_t n1, uint32_t n2);
  void of_colortorgb(int32_t al_color, int16_t& ai_red, int16_t& ai_green, int16_t& ai_blue);
  bool of_setrequestor(u_newstyle_button* auo_requestor);

  // What the looks draw from, for observers of the service.
  bool pushed() const { return ib_pushdown; }
  bool hot() const { return ib_captured; }
  const us_rect& client_rect() const { return ir_buttonclientrect; }
  const us_rect& text_rect() const { return ir_textrect; }
  const us_rect& icon_rect() const { return ir_icorect; }
  uint32_t normal_icon() const { return il_hnormalico; }
  uint32_t move_icon() const { return il_hmoveico; }

 protected:
  explicit n_cst_buttonsrv_newstyle(std::string class_name);

  static constexpr int16_t wm_getfont = 49;
  static constexpr uint32_t image_bitmap = 0;
  static constexpr uint32_t image_icon = 1;
  static constexpr uint32_t lr_defaultcolor = 0, lr_monochrome = 1, lr_color = 2, lr_copyreturnorg = 4,
                            lr_copydeleteorg = 8, lr_loadfromfile = 16, lr_loadtransparent = 32,
                            lr_defaultsize = 64, lr_vgacolor = 128, lr_loadmap3dcolors = 4096,
                            lr_createdibsection = 8192, lr_copyfromresource = 16384, lr_shared = 32768;
  static constexpr int16_t dst_icon = 3, dst_bitmap = 4, dss_normal = 0, dss_disabled = 32, dss_mono = 128,
                           dss_union = 16, di_normal = 3;
  static constexpr uint32_t transparent = 1;
  static constexpr uint32_t dt_left = 0, dt_center = 1, dt_right = 2, dt_vcenter = 4, dt_bottom = 8,
                            dt_singleline = 32, dt_calcrect = 1024, dt_wordbreak = 16;
  // Raster operations and system colour indexes of the looks.
  static constexpr int32_t srccopy = 13369376;
  static constexpr int32_t notsrccopy = 3342344;
  static constexpr int32_t srcand = 8913094;
  static constexpr int32_t srcinvert = 6684742;
  static constexpr uint32_t color_background = 1, color_highlight = 13, color_highlighttext = 14, color_menu = 4,
                            color_window = 5, color_menutext = 7, color_windowtext = 8, color_activecaption = 2,
                            color_btnface = 15, color_infobk = 24;
  static constexpr int16_t color_btnhighlight = 20, color_btnshadow = 16, color_inactiveborder = 11,
                           color_inactivecaption = 3, color_inactivecaptiontext = 19;

  // Icons (one file of their own).
  int32_t fn_resgetbitmapid(const std::string& as_filename);
  int32_t fn_resgeticonid(const std::string& as_filename);
  int32_t of_geticonhandle(const pb::nstring& as_iconname, int16_t ai_size);
  int32_t of_getmaskcolor(int32_t al_bitmaphandle);
  int32_t of_getstockicon(const pb::nstring& as_stockbitmap, int16_t& ai_imagetype);

  void of_calc_rect();
  void of_initpaint();
  void of_clearres();
  void of_drawfocusrect(int32_t hdc);
  // What the looks' of_drawicoandtxt draw from: the button's caption and
  // enabled state, the client rectangle, the icons and the states, on hdc.
  icon_and_caption_input icon_and_caption_for(int32_t hdc) const;
  virtual void of_drawnewstyle(int32_t hdc);

  // A repaint of the whole client area at the next paint, without erasing.
  void request_repaint();
  // Drawing off now, and on again (with a complete repaint) once posted.
  void full_redraw();

  int32_t il_hrequestor = 0;
  int16_t ii_pbversion = 0;
  bool ib_captured = false;
  bool ib_pushdown = false;
  us_rect ir_buttonclientrect{};
  us_rect ir_textrect{};
  us_rect ir_icorect{};
  uint32_t il_hnormalico = 0;
  uint32_t il_hmoveico = 0;
};
