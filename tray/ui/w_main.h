#pragma once
// The program's one window. It puts the program's icon into the notification
// area and hides itself; the icon's menu shows it again or exits, the title
// bar's minimise and close hide it to the tray, and exiting asks first. It
// also switches the program's start at login on and off.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/pb/datastore.h"
#include "platform/pbui/control_widget.h"
#include "platform/pbui/static_text.h"
#include "platform/pbui/window.h"
#include "platform/pbui/check_box.h"
#include "tray/ui/notifyicondata.h"
#include "tray/ui/picture.h"
#include "tray/ui/xu_icontray.h"

class QObject;
class QWidget;

class w_main : public pb::ui::window, public tray_window {
 public:
  // What the window reaches outside itself.
  struct services {
    std::function<std::string()> appname;                        // the application object's appname
    std::function<std::unique_ptr<xu_icontray>()> make_icontray;  // a new tray-icon object
    std::function<void()> program_end;                            // runs once the window has closed
  };
  static services defaults();

  // Runs the create event: the controls and the data store.
  explicit w_main(services s = defaults());
  ~w_main() override;

  // Opens the window: its screen (with a GUI), then the open event; the
  // window shows unless the event hid it.
  void Open();
  int32_t Show();
  int32_t Hide();
  // Asks closequery; 1 when the window closed, 0 when it stays. The window's
  // screen and controls go after the current message, then program_end runs.
  int32_t Close();

  bool shown() const { return shown_; }
  bool minimized() const;
  bool closed() const { return closed_; }
  QWidget* screen() const;

  // Events.
  int32_t ue_mune(uint32_t wparam, int32_t lparam);
  int32_t ue_postset();
  int32_t ue_syscommand(uint32_t commandtype, int16_t xpos, int16_t ypos);
  int32_t ue_show(bool show, int32_t status);
  int32_t open();
  int32_t resize(uint32_t sizetype, int16_t newwidth, int16_t newheight);
  int32_t closequery();
  void create();
  void destroy();

  uint32_t native_handle() const override { return Handle(); }

  static constexpr uint32_t WM_SHOWWINDOW = 24;
  static constexpr uint32_t WM_SYSCOMMAND = 274;
  static constexpr uint32_t WM_USER = 1024;
  static constexpr uint32_t SC_MINIMIZE = 61472;
  static constexpr uint32_t SC_CLOSE = 61536;

  std::string Title = "Corvane通信服务程序";

  // Controls, owned by the window; null once it is destroyed.
  pb::ui::static_text* st_2 = nullptr;
  pb::ui::control* cb_cancel = nullptr;
  picture* p_1 = nullptr;
  pb::ui::check_box* cbx_1 = nullptr;
  pb::ui::control* st_3 = nullptr;
  std::unique_ptr<pb::datastore> ds_prnticket;

  int16_t ii_return = 0;
  std::unique_ptr<xu_icontray> iuo_icontray;

  // Declared by the window and used by nothing.
  int32_t min_add = 0;
  int32_t min_modify = 1;
  int32_t min_delete = 2;
  int32_t mif_messagfornif_iconornif_tip = 7;
  int32_t wm_mousemove = 512;
  int32_t image_icon = 1;
  int32_t lr_loadfromfile = 16;
  int32_t hicon = 0;
  bool canclose = false;
  ::notifyicondata nid{};
  std::string is_prebillno;
  std::string is_pretableno;
  std::string is_billtype;
  std::string ls_newdatebase;

 protected:
  int32_t default_handling(const pb::ui::message& m) override;

 private:
  friend class w_main_screen_hooks;

  void define_events();
  void place_controls();
  void build_screen();
  void set_tab_order();
  void register_with_user32();
  bool application_is_xovreg() const;
  int32_t default_result() const;
  void show_restored(uint32_t handle);
  void show_by_command(int32_t command);
  void track_tray_menu(uint32_t handle);
  void set_shown(bool shown);
  void minimize_from_screen();
  void close_from_screen();
  void finish_close();

  void cbx_1_constructor();
  void cbx_1_clicked();
  void cb_cancel_clicked();

  services services_;
  std::unique_ptr<pb::ui::control_widget> screen_;
  std::unique_ptr<QObject> screen_hooks_;
  bool shown_ = false;
  bool closed_ = false;
  bool destroyed_ = false;
  bool closing_screen_ = false;
  bool minimizing_ = false;
};
