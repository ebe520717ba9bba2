/*
 * Maps an upper-cased model name to two things: a port-preparation row, found by setup_of, and a
 * welcome routine, found by welcome_of. setup_of compares the stored names exactly, so the list
 * holds them in upper case already. welcome_of upper-cases each table name before comparing. Both
 * scan in table order and take the first match. Each welcome is a capture-free lambda stored as a
 * function pointer, and it calls n_func drivers in a fixed order with pauses between frames.
 */
#include "pos/display/customer_display_models.h"

#include <algorithm>

#include "platform/pb/clock.h"
#include "platform/pb/pbstring.h"
#include "platform/pb/profile.h"
#include "pos/display/control_bytes.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace customer_display {
namespace {

using enum port_setup;

// Names must already be upper case to match. "DIY-POS PD-VFD8C" (of_init_port at 9600) and
// "PD-VFD8C" (mode command at 2400) are separate rows, matched by whole name.
constexpr std::array<setup_row, 17> kSetupList{{
    {"DIY-POS", api_com, 2400},
    {"商基客显", api_com, 9600},
    {"LANPOS IC-851", api_com, 9600},
    {"LANPOS IC-851A", api_com, 9600},
    {"DIY-POS PD-VFD8C", of_init_port, 9600},
    {"DIY-POS PD-VFD8N", pos_f_init_port, 2400},
    {"PD-VFD220E", mode_command, 9600},
    {"甘雨GY1011", none, 0},
    {"WINCOR BA63", wincor_ba63, 0},
    {"WINCOR NIXDORF BA63", fixed_com5, 0},
    {"拍档客显", api_com, 9600},
    {"314LED", api_com, 9600},
    {"CX-D8", mode_command, 2400},
    {"GY-1008L", mode_command, 2400},
    {"ZQ-8DL", mode_command, 2400},
    {"PD-VFD8C", mode_command, 2400},
    {"DIY-POS PD-LED8N", mode_command, 2400},
}};

// Given for any name not in the list, the empty name included, since no row is empty.
constexpr setup_row kDefaultSetup{"", mode_command, 9600};

// Control texts of the welcomes.
using namespace control_bytes;
// Built from single control bytes, so none of these texts holds a zero byte.
const std::string kEscAt{kESC, '@'};  // reset
const std::string kUsAt{kUS, '@'};
const std::string kStxBStx{kSTX, 'B', kSTX};
const std::string kEscDc1{kESC, kDC1};
const std::string kUs(1, kUS);
const std::string kDc4(1, kDC4);

// Waits until the millisecond counter has crossed six whole steps of 100 ms
// from now: at least 501 and at most 600 ms, whatever the start.
void mbi_pause(n_func& f) { f.pos_f_delay(static_cast<int32_t>(600 - pb::Cpu() % 100)); }

// A row serves one or two names, so one routine covers both "CX-D8" and "PD-LED8C". Lambdas
// without captures convert to the row's plain function pointer.
const std::array<welcome_row, 31> kWelcomeTable{{
    {{"MBI-2406G"},
     [](n_func& f) {
       f.pos_f_mbi_custdisp_init();
       f.pos_f_custdisp_line(0, 0);
       f.pos_f_mbi_custdisp(f.appname);
       mbi_pause(f);
       f.pos_f_custdisp_line(1, 0);
     }},
    {{"DSP-811"}, [](n_func& f) { f.pos_f_glky_custdisp("0.00"); }},
    {{"DSP-LK822"},
     [](n_func& f) {
       // Each of the four texts is read from the settings file on every welcome; an absent key
       // gives its fallback.
       f.pos_f_glky_lk822_custdisp(welcome_text(f, kGreeting), welcome_text(f, kCompany), welcome_text(f, kContact),
                                   welcome_text(f, kWebsite));
     }},
    {{"IBM-SUREONE"},
     [](n_func& f) {
       f.pos_f_custdisp("WELCOME!", "", "");
       f.pos_f_custdisp("WELCOME!", "", "");
     }},
    {{"NONE"}, [](n_func&) {}},
    {{"DIY-POS"}, [](n_func& f) { f.pos_f_diy_custdisp("", true); }},
    {{"商基客显"}, [](n_func& f) { f.pos_f_sunkey_custdisp("0.00"); }},
    {{"甘雨GY1011"}, [](n_func& f) { f.pos_f_custdisp_gy1011("0123456789"); }},
    {{"DIY-POS PD-VFD220"},
     [](n_func& f) {
       f.pos_f_custdisp_init_diyvfd220();
       f.pos_f_custdisp_diyvfd220("WELCOME!", "");
     }},
    {{"DIY-POS PD-VFD8C", "DIY-POS PD-VFD8N"}, [](n_func& f) { f.pos_f_custdisp_diyvfd8c("", 0, 0); }},
    {{"亚仿PD-5111"},
     [](n_func& f) {
       f.pos_f_custdisp_init_pd();
       f.pos_f_custdisp_pd5111("");
     }},
    {{"亚仿PD-5220"},
     [](n_func& f) {
       f.pos_f_custdisp_init_pd();
       f.pos_f_custdisp_pd5220("WELCOME!", "");
     }},
    {{"亚仿PD-100C"},
     [](n_func& f) {
       f.pos_f_custdisp_init_pd();
       f.pos_f_custdisp_pd100c(f.appname, "");
     }},
    {{"POSIFLEX PD2101"}, [](n_func& f) { f.pos_f_custdisp_posiflex2101("WELCOME!", ""); }},
    {{"POSIFLEX PD-7000"}, [](n_func& f) { f.pos_f_custdisp_posiflex7000(f.appname, " "); }},
    {{"POSIFLEX PD-100"}, [](n_func& f) { f.pos_f_custdisp_posiflex100("0.00", 48); }},
    {{"WINCOR NIXDORF BA63"}, [](n_func& f) { f.pos_f_custdisp_wincor("WELCOME"); }},
    {{"WINCOR BA63"}, [](n_func& f) { f.pos_f_displayer_wincor_ba63("WELCOME"); }},
    {{"海信HK_VC108"}, [](n_func&) {}},
    {{"POSIFLEX PD-2200"},
     [](n_func& f) {
       // One line of 20 bytes for each of the display's two lines, centred.
       const std::string ls_posiflex2200 = f.pos_f_xlen_str("WELCOME", 20, 2) + f.pos_f_xlen_str("WELCOME!", 20, 2);
       // The two 20-byte pieces run together into one 40-byte text handed over in a single call.
       f.pos_f_custdisp_posiflex2200(ls_posiflex2200);
     }},
    {{"PD-8000A"}, [](n_func& f) { f.pos_f_displayer_pd8000a("欢迎使用CorvanePOS系统", welcome_text(f, kWebsite)); }},
    {{"LanPos6000客显"},
     [](n_func& f) {
       // Three separate calls: first the US "@" text, then the ESC "@" reset, then the greeting
       // text.
       f.pos_f_displayer_lanpos6000(kUsAt);
       f.pos_f_displayer_lanpos6000(kEscAt);
       f.pos_f_displayer_lanpos6000("WELCOME!");
     }},
    {{"LANPOS IC-851"}, [](n_func& f) { f.of_displayer_ic851("0.00", 2); }},
    {{"LANPOS IC-851A"}, [](n_func& f) { f.of_displayer_ic851("0.00", 0); }},
    {{"CX-D8", "PD-LED8C"}, [](n_func& f) { f.pos_f_displayer_cxd8(kEscAt, 5); }},
    {{"GY-1008L"}, [](n_func& f) { f.pos_f_displayer_gy1008l(kEscAt, 5); }},
    {{"ZQ-8DL"},
     [](n_func& f) {
       // Two control texts sent in two calls, each with the argument 5.
       f.pos_f_displayer_zq8dl(kStxBStx, 5);
       f.pos_f_displayer_zq8dl(kEscAt, 5);
     }},
    {{"WD-202", "PD-VFD220E"},
     [](n_func& f) {
       // The 100 ms and 200 ms delays separate the three frames; the second line comes from
       // custdisp_website2.
       f.pos_f_displayer_wd202(kEscDc1, "");
       f.pos_f_delay(100);
       f.pos_f_displayer_wd202(display_text::upper_line("welcome"), "");
       f.pos_f_delay(200);
       f.pos_f_displayer_wd202(display_text::lower_line(welcome_text(f, kWebsite2)), "");
     }},
    {{"海信HK-VC110"}, [](n_func&) {}},
    {{"PD-VFD8C"}, [](n_func& f) { f.of_displayer_diyvfd8c("", 0, 0); }},
    {{"IBM4610"},
     [](n_func& f) {
       // The two control texts are kept 100 ms apart by of_delay.
       f.of_displayer_ibmpos(kUs, "");
       f.of_delay(100);
       f.of_displayer_ibmpos(kDc4, "");
     }},
}};

// Table names are matched in their upper-case form ("LanPos6000客显" too).
bool names(const welcome_row& row, std::string_view upper_model) {
  // The empty second name of a one-name row is skipped, so an empty model name never matches it.
  return std::any_of(row.models.begin(), row.models.end(), [upper_model](std::string_view name) {
    return !name.empty() && pb::Upper(name) == upper_model;
  });
}

}  // namespace

// A linear scan with exact comparison, so a name not yet upper-cased falls through to
// kDefaultSetup.
setup_row setup_of(std::string_view upper_model) {
  for (const setup_row& row : kSetupList) {
    if (row.model == upper_model) return row;
  }
  return kDefaultSetup;
}

// Points into the static table, so the pointer stays valid for the whole run; null when no row
// names the model.
const welcome_row* welcome_of(std::string_view upper_model) {
  for (const welcome_row& row : kWelcomeTable) {
    if (names(row, upper_model)) return &row;
  }
  return nullptr;
}

// Reads the file on every call without caching, so a changed setting shows at the next welcome.
std::string welcome_text(const n_func& func, const welcome_setting& setting) {
  return pb::ProfileString(func.initfile, kWelcomeSection, setting.key, setting.fallback);
}

}  // namespace customer_display
