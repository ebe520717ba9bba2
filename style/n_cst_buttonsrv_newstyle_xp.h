#pragma once
// The XP look of the style button: a body shaded one row at a time,
// three-pixel edge stripes in the colours of the state, a dark frame along
// a rounded window region with softened corner pixels, icon and caption,
// and the focus rectangle; drawn off-screen and copied in one BitBlt.
#include "style/n_cst_buttonsrv_newstyle.h"

class n_cst_buttonsrv_newstyle_xp : public n_cst_buttonsrv_newstyle {
 public:
  n_cst_buttonsrv_newstyle_xp();

  void of_drawicoandtxt(int32_t hdc);

 protected:
  void of_drawnewstyle(int32_t hdc) override;

 private:
  static constexpr int32_t srccopy = 13369376;
  static constexpr int32_t notsrccopy = 3342344;
  static constexpr int32_t srcand = 8913094;
  static constexpr int32_t srcinvert = 6684742;
  static constexpr uint32_t color_background = 1, color_highlight = 13, color_highlighttext = 14, color_menu = 4,
                            color_window = 5, color_menutext = 7, color_windowtext = 8, color_activecaption = 2,
                            color_btnface = 15, color_infobk = 24;
  static constexpr int16_t color_btnhighlight = 20, color_btnshadow = 16, color_inactiveborder = 11,
                           color_inactivecaption = 3, color_inactivecaptiontext = 19;
};
