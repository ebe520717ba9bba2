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
};
