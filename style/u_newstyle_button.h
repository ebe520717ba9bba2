#pragma once
// A push button whose face and mouse behaviour come from an exchangeable
// style service. The button creates the service by class name in its
// constructor event (the gradient look), forwards its mapped window messages
// to it and destroys it with itself. Place it on a window:
//
//   auto& exit = w.place(std::make_unique<u_newstyle_button>(), 1961, 1376, 334, 112);
//   exit.Text = "退出(&C)";
//   exit.define_event("clicked", [&](const pb::ui::message&) { ...; return 0; });
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/pb/pbstring.h"
#include "platform/pbui/command_button.h"

class n_cst_buttonsrv_newstyle;

class u_newstyle_button : public pb::ui::command_button {
 public:
  u_newstyle_button();
  ~u_newstyle_button() override;

  // Copied by the service once, when it binds.
  pb::nstring normaliconame = std::string();
  pb::nstring mmoveiconame = std::string();
  uint16_t icosize = 16;
  int16_t ico_align = 0;
  int32_t textcolor = 0;
  int32_t disabletextcolor = 8421504;
  int32_t moveintextcolor = 0;
  bool havefocusrect = false;
  int16_t tooltiptype = 1;

  static constexpr int16_t normalstyle = 0;
  static constexpr int16_t flatstyle = 1;
  static constexpr int16_t gradientstyle = 2;
  static constexpr int16_t xpstyle = 3;

  int32_t ue_paint(int32_t hdc);
  int32_t ue_lbuttondown(uint32_t flags, int16_t xpos, int16_t ypos);
  int32_t ue_lbuttonup(uint32_t flags, int16_t xpos, int16_t ypos);
  int32_t ue_mousemove(uint32_t flags, int16_t xpos, int16_t ypos);
  int32_t ue_keydown(int16_t key, uint32_t keyflags);
  int32_t ue_keyup(int16_t key, uint32_t keyflags);
  int32_t ue_size(uint32_t sizetype, int16_t newwidth, int16_t newheight);
  int32_t ue_enable(bool enable);
  int32_t ue_lbuttondbclk(uint32_t flags, int16_t xpos, int16_t ypos);
  void of_removenewstyle();
  void of_setnewstyle(std::optional<int16_t> ai_style);
  int32_t getfocus();
  int32_t losefocus();
  int32_t destructor();
  int32_t constructor();

  // The bound service; null when there is none.
  n_cst_buttonsrv_newstyle* service() const { return inv_newstyle.get(); }

 private:
  void map_events();
  std::unique_ptr<n_cst_buttonsrv_newstyle> inv_newstyle;
};
