#pragma once
// The gradient look of the style button (the look every button starts
// with): a vertical ramp mirrored about the button's middle row, one colour
// pair per state, icon and caption, a one-pixel border and the focus
// rectangle, all drawn off-screen and copied to the button in one BitBlt.
#include "style/n_cst_buttonsrv_newstyle.h"

class n_cst_buttonsrv_newstyle_gradient : public n_cst_buttonsrv_newstyle {
 public:
  n_cst_buttonsrv_newstyle_gradient();

  // Fills rect with a stripe ramp between the colours in the given style:
  // 0 horizontal, 1 vertical, 2 vertical header, 3 mirrored vertical; any
  // other style fills rect with the look's colorfrom.
  void of_gradientfill(int32_t hdc, us_rect rect, int32_t al_colorfrom, int32_t al_colorto, int16_t ai_style);
  void of_drawicoandtxt(int32_t hdc);

 protected:
  void of_drawnewstyle(int32_t hdc) override;

 private:
  static constexpr int16_t style_hgradient = 0;
  static constexpr int16_t style_vgradient = 1;
  static constexpr int16_t style_vheadergradient = 2;
  static constexpr int16_t style_vedgegradient = 3;

  int32_t bordercolor = 12615680;
  int32_t colorfrom = 16777215;
  int32_t colorto = 16372148;
  int32_t movecolorfrom = 16777215;
  int32_t movecolorto = 6410494;
  int32_t fontcolor = 0;
  int32_t disablefontcolor = 8421504;
  int32_t moveinfontcolor = 255;
};
