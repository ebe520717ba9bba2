#pragma once
// The customer-display models that gs_custdisp_type may name, as data: how
// the display port of a model is prepared at a settings load, and the driver
// calls that greet the customer afterwards. Model names are compared in upper
// case, whole name against whole name; blanks are not removed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class n_func;

namespace customer_display {

// How a model's port is prepared when a port is configured.
enum class port_setup {
  api_com,          // gefunc.com_init with the port number and the baud rate
  of_init_port,     // gs_custdisp becomes of_init_port(gs_custdisp, baud, 8, 0, 1)
  pos_f_init_port,  // gs_custdisp becomes pos_f_init_port(gs_custdisp, baud, 8, 0, 1)
  mode_command,     // "mode.com <port> <baud>,n,8,1" through gefunc.runwait
  none,             // the driver opens its port itself on every call
  wincor_ba63,      // pos_f_displayer_wincor_ba63("0.00")
  fixed_com5,       // gs_custdisp becomes "COM5"
};

struct setup_row {
  std::string_view model;
  port_setup kind;
  int16_t baud;
};

// The row of an upper-cased model name; the mode command at 9600 for a name
// the list does not hold.
setup_row setup_of(std::string_view upper_model);

// One welcome: the names it serves (the second may be empty) and the driver
// calls it makes.
struct welcome_row {
  std::array<std::string_view, 2> models;
  void (*show)(n_func& func);
};

// The welcome of an upper-cased model name; null for a name without one.
const welcome_row* welcome_of(std::string_view upper_model);

// The maker's particulars that some welcomes show: keys of section "pos" of
// the settings file, each with the text shown when the key is absent.
struct welcome_setting {
  const char* key;
  const char* fallback;
};
inline constexpr const char* kWelcomeSection = "pos";
inline constexpr welcome_setting kGreeting{"custdisp_greeting", "欢迎光临"};  // first line of the DSP-LK822
inline constexpr welcome_setting kCompany{"custdisp_company", ""};
inline constexpr welcome_setting kContact{"custdisp_contact", ""};
inline constexpr welcome_setting kWebsite{"custdisp_website", ""};
inline constexpr welcome_setting kWebsite2{"custdisp_website2", ""};  // second line of the WD-202

// The value of a welcome setting in func's settings file.
std::string welcome_text(const n_func& func, const welcome_setting& setting);

}  // namespace customer_display
