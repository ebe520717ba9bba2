/*
 * Wires a command button to an exchangeable style service. Window messages are mapped to named
 * events, and each event handler forwards to the service or, when none is bound, returns the
 * runtime's default event result. The service is made by class name through the registry and told
 * which button it serves. It is freed on removal, on the destructor event and when the button
 * itself is destroyed. Key presses are never forwarded. Fields the service copies when it binds
 * must be set before of_setnewstyle runs.
 */
#include "style/u_newstyle_button.h"

#include "platform/pbui/class_registry.h"
#include "platform/pbui/layout_units.h"
#include "platform/pbui/runtime.h"
#include "style/n_cst_buttonsrv_newstyle.h"

using pb::ui::message;

namespace {

int32_t default_result() { return pb::ui::current_runtime().default_event_result(); }
// For mouse messages the low word of lparam is x and the high word is y; for WM_SIZE they are the
// new client width and height. Both are converted from pixels to layout units, then narrowed to 16
// bits.
int16_t xpos_of(const message& m) { return static_cast<int16_t>(pb::ui::pixels_to_units_x(pb::ui::low_word(m.lparam))); }
int16_t ypos_of(const message& m) { return static_cast<int16_t>(pb::ui::pixels_to_units_y(pb::ui::high_word(m.lparam))); }

// An empty style, or any value outside 0..3, gets the normal look's class; 7, for example, yields
// n_cst_buttonsrv_NewStyle.
const char* class_for_style(std::optional<int16_t> ai_style) {
  if (ai_style == u_newstyle_button::normalstyle) return "n_cst_buttonsrv_NewStyle";
  if (ai_style == u_newstyle_button::flatstyle) return "n_cst_buttonsrv_NewStyle_flat";
  if (ai_style == u_newstyle_button::gradientstyle) return "n_cst_buttonsrv_NewStyle_Gradient";
  if (ai_style == u_newstyle_button::xpstyle) return "n_cst_buttonsrv_NewStyle_XP";
  return "n_cst_buttonsrv_NewStyle";
}

// Registers the factory under the class name, so the runtime can create this button by name.
const pb::ui::class_registration registration("u_newstyle_button",
                                              [] { return std::make_unique<u_newstyle_button>(); });

}  // namespace

u_newstyle_button::u_newstyle_button() : command_button("u_newstyle_button") {
  set_initial_size(407, 124);
  TextSize = -9;
  Weight = 400;
  FontCharSet = 134;
  FontPitch = 2;
  FaceName = "宋体";
  Pointer = "HyperLink!";
  Text = "NewStyle";
  // Each name handed to map_message is one defined just above, so every mapped message reaches a
  // handler.
  map_events();
}

// Frees the service in the body, while every other field of the button still exists, since the
// service was given this button as its requestor.
u_newstyle_button::~u_newstyle_button() { inv_newstyle.reset(); }

void u_newstyle_button::map_events() {
  define_event("ue_paint", [this](const message& m) { return ue_paint(static_cast<int32_t>(m.wparam)); });
  define_event("ue_lbuttondown", [this](const message& m) { return ue_lbuttondown(m.wparam, xpos_of(m), ypos_of(m)); });
  define_event("ue_lbuttonup", [this](const message& m) { return ue_lbuttonup(m.wparam, xpos_of(m), ypos_of(m)); });
  define_event("ue_mousemove", [this](const message& m) { return ue_mousemove(m.wparam, xpos_of(m), ypos_of(m)); });
  // The key code is narrowed from wparam, and the key flags are passed as 0.
  define_event("ue_keydown", [this](const message& m) { return ue_keydown(static_cast<int16_t>(m.wparam), 0); });
  define_event("ue_keyup", [this](const message& m) { return ue_keyup(static_cast<int16_t>(m.wparam), 0); });
  define_event("ue_size", [this](const message& m) { return ue_size(m.wparam, xpos_of(m), ypos_of(m)); });
  // Any non-zero wparam counts as enabled.
  define_event("ue_enable", [this](const message& m) { return ue_enable(m.wparam != 0); });
  define_event("ue_lbuttondbclk",
               [this](const message& m) { return ue_lbuttondbclk(m.wparam, xpos_of(m), ypos_of(m)); });
  define_event("getfocus", [this](const message&) { return getfocus(); });
  define_event("losefocus", [this](const message&) { return losefocus(); });
  define_event("constructor", [this](const message&) { return constructor(); });
  define_event("destructor", [this](const message&) { return destructor(); });
  map_message(pb::ui::WM_PAINT, "ue_paint");
  map_message(pb::ui::WM_LBUTTONDOWN, "ue_lbuttondown");
  map_message(pb::ui::WM_LBUTTONUP, "ue_lbuttonup");
  map_message(pb::ui::WM_MOUSEMOVE, "ue_mousemove");
  map_message(pb::ui::WM_KEYDOWN, "ue_keydown");
  map_message(pb::ui::WM_KEYUP, "ue_keyup");
  map_message(pb::ui::WM_SIZE, "ue_size");
  map_message(pb::ui::WM_ENABLE, "ue_enable");
  map_message(pb::ui::WM_LBUTTONDBLCLK, "ue_lbuttondbclk");
}

int32_t u_newstyle_button::ue_paint(int32_t hdc) {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->ue_paint(hdc);
}

int32_t u_newstyle_button::ue_lbuttondown(uint32_t flags, int16_t xpos, int16_t ypos) {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->ue_lbuttondown(flags, xpos, ypos);
}

int32_t u_newstyle_button::ue_lbuttonup(uint32_t flags, int16_t xpos, int16_t ypos) {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->ue_lbuttonup(flags, xpos, ypos);
}

int32_t u_newstyle_button::ue_mousemove(uint32_t flags, int16_t xpos, int16_t ypos) {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->ue_mousemove(flags, xpos, ypos);
}

// Keys are not handed to the service.
int32_t u_newstyle_button::ue_keydown(int16_t, uint32_t) { return default_result(); }
int32_t u_newstyle_button::ue_keyup(int16_t, uint32_t) { return default_result(); }

int32_t u_newstyle_button::ue_size(uint32_t sizetype, int16_t newwidth, int16_t newheight) {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->ue_size(sizetype, newwidth, newheight);
}

int32_t u_newstyle_button::ue_enable(bool enable) {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->ue_enable(enable);
}

int32_t u_newstyle_button::ue_lbuttondbclk(uint32_t flags, int16_t xpos, int16_t ypos) {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->ue_lbuttondbclk(flags, xpos, ypos);
}

void u_newstyle_button::of_removenewstyle() { inv_newstyle.reset(); }

// With a service already bound, it is removed first and the call repeated once; the second pass
// finds none and creates the new one. If creation gives null, the button is left without a
// service, and every forwarding handler falls back to the default result.
void u_newstyle_button::of_setnewstyle(std::optional<int16_t> ai_style) {
  if (inv_newstyle) {
    of_removenewstyle();
    of_setnewstyle(ai_style);
    return;
  }
  inv_newstyle = pb::ui::create_object_as<n_cst_buttonsrv_newstyle>(class_for_style(ai_style));
  if (!inv_newstyle) return;
  inv_newstyle->of_setrequestor(this);
}

int32_t u_newstyle_button::getfocus() {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->getfocus();
}

int32_t u_newstyle_button::losefocus() {
  if (!inv_newstyle) return default_result();
  return inv_newstyle->losefocus();
}

int32_t u_newstyle_button::destructor() {
  of_removenewstyle();
  return default_result();
}

int32_t u_newstyle_button::constructor() {
  // The constructor event binds the gradient look; a later of_setnewstyle call replaces it.
  of_setnewstyle(gradientstyle);
  return default_result();
}
