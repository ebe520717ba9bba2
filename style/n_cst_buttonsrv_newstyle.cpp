/*
 * Turns a u_newstyle_button into an owner-drawn button and keeps its press, hover and focus state.
 * of_setrequestor must run first: it stores the button and its window handle, sets the owner-draw
 * style, copies the look properties, loads icons and computes rectangles. The ue_ handlers update
 * ib_pushdown and ib_captured and then either invalidate the client rectangle or suspend and
 * resume redraw. icon_and_caption_for packs that state for the shared icon-and-caption drawing.
 * The destructor frees the icons and removes the owner-draw style.
 */
#include "style/n_cst_buttonsrv_newstyle.h"

#include "platform/gdi/gdi.h"
#include "platform/pbui/class_registry.h"
#include "platform/pbui/global_functions.h"
#include "platform/pbui/layout_units.h"
#include "platform/pbui/runtime.h"
#include "platform/pbui/window.h"
#include "style/u_newstyle_button.h"

namespace {

// These are Win32's GWL_STYLE and BS_OWNERDRAW, and the virtual-key codes of the space and Enter
// keys.
constexpr int32_t gwl_style = -16;
constexpr uint32_t bs_ownerdraw = 11;
constexpr int key_space = 32;
constexpr int key_enter = 13;

// Registers a factory under the class name, so the runtime can create the service by that name.
const pb::ui::class_registration registration("n_cst_buttonsrv_newstyle",
                                              [] { return std::make_unique<n_cst_buttonsrv_newstyle>(); });

}  // namespace

n_cst_buttonsrv_newstyle::n_cst_buttonsrv_newstyle() : n_cst_buttonsrv_newstyle("n_cst_buttonsrv_newstyle") {}

n_cst_buttonsrv_newstyle::n_cst_buttonsrv_newstyle(std::string class_name) : power_object(std::move(class_name)) {}

// The owner-draw style is cleared only when a button was attached; otherwise there is no window
// handle to change.
n_cst_buttonsrv_newstyle::~n_cst_buttonsrv_newstyle() {
  of_clearres();
  if (iuo_requestor != nullptr) of_setbuttonownerdraw(false);
}

// Invalidates only the client rectangle and does not erase the background first.
void n_cst_buttonsrv_newstyle::request_repaint() {
  pb::ui::InvalidateRect(il_hrequestor, &ir_buttonclientrect, false);
}

// Suspends redraw now and posts the call that resumes it, so the button is drawn again after the
// current event has been handled.
void n_cst_buttonsrv_newstyle::full_redraw() {
  u_newstyle_button* button = iuo_requestor;
  button->SetRedraw(false);
  button->post_call([button] { button->SetRedraw(true); });
}

// A default button gets a full redraw, and any other button only has its client rectangle
// invalidated.
int32_t n_cst_buttonsrv_newstyle::getfocus() {
  if (iuo_requestor->Default()) {
    full_redraw();
  } else {
    request_repaint();
  }
  return 0;
}

// Clearing the pressed state first makes the next repaint show the button released.
int32_t n_cst_buttonsrv_newstyle::losefocus() {
  ib_pushdown = false;
  return getfocus();
}

int32_t n_cst_buttonsrv_newstyle::ue_enable(bool) {
  full_redraw();
  return 0;
}

// Checks the live state of space and Enter, not just the key passed in. The first press marks the
// button pushed; later repeats repaint only when a different key arrives, for example a key A
// while space is held. The result is 1 whenever space or Enter is down.
int32_t n_cst_buttonsrv_newstyle::ue_keydown(int16_t key, uint32_t) {
  const pb::ui::runtime& rt = pb::ui::current_runtime();
  const bool space_down = rt.key_down(key_space);
  const bool enter_down = rt.key_down(key_enter);
  if (!space_down && !enter_down) return 0;
  if (!ib_pushdown) {
    ib_pushdown = true;
    request_repaint();
    return 1;
  }
  if ((space_down && key != key_space) || (enter_down && key != key_enter)) request_repaint();
  return 1;
}

// This runs on every key release. It triggers ue_lbuttonup at once, which posts clicked, and then
// resets the button and redraws it.
int32_t n_cst_buttonsrv_newstyle::ue_keyup(int16_t, uint32_t) {
  iuo_requestor->TriggerEvent("ue_lbuttonup");
  ib_pushdown = false;
  full_redraw();
  return 0;
}

// A double click is answered with 1 and leaves the state unchanged.
int32_t n_cst_buttonsrv_newstyle::ue_lbuttondbclk(uint32_t, int16_t, int16_t) { return 1; }

// Taking focus here lets the focus rectangle and the default-button handling follow a mouse press.
int32_t n_cst_buttonsrv_newstyle::ue_lbuttondown(uint32_t, int16_t, int16_t) {
  ib_pushdown = true;
  iuo_requestor->SetFocus();
  request_repaint();
  return 1;
}

// clicked is posted rather than triggered, so it runs after this handler returns.
int32_t n_cst_buttonsrv_newstyle::ue_lbuttonup(uint32_t, int16_t, int16_t) {
  iuo_requestor->PostEvent("clicked");
  ib_pushdown = false;
  ib_captured = false;
  pb::ui::ReleaseCapture();
  request_repaint();
  return 0;
}

// Positions arrive in layout units and are converted to pixels before the hit test. Inside the
// client rectangle, the window takes the mouse capture once and counts as hot, so it keeps
// receiving moves outside its bounds. Moving out while captured releases the capture and cancels
// both the hot and the pushed state.
int32_t n_cst_buttonsrv_newstyle::ue_mousemove(uint32_t, int16_t xpos, int16_t ypos) {
  const int32_t x = pb::ui::units_to_pixels_x(xpos);
  const int32_t y = pb::ui::units_to_pixels_y(ypos);
  if (gdi::PtInRect(ir_buttonclientrect, x, y) != 0) {
    if (pb::ui::GetCapture() != static_cast<pb::ui::handle>(il_hrequestor)) {
      pb::ui::SetCapture(static_cast<pb::ui::handle>(il_hrequestor));
      ib_captured = true;
      request_repaint();
    }
    return 0;
  }
  if (ib_captured) {
    pb::ui::ReleaseCapture();
    request_repaint();
    ib_captured = false;
    ib_pushdown = false;
  }
  return 0;
}

int32_t n_cst_buttonsrv_newstyle::ue_paint(int32_t hdc) {
  tagpaintstruct paint;
  // The incoming hdc is replaced by the context that BeginPaint returns, and of_drawnewstyle draws
  // with that context.
  hdc = static_cast<int32_t>(pb::ui::BeginPaint(static_cast<pb::ui::handle>(il_hrequestor), paint));
  of_drawnewstyle(hdc);
  pb::ui::EndPaint(static_cast<pb::ui::handle>(il_hrequestor), paint);
  return 0;
}

// Refreshes only the client rectangle. The icon and text rectangles keep the values of_calc_rect
// last set.
int32_t n_cst_buttonsrv_newstyle::ue_size(uint32_t, int16_t, int16_t) {
  pb::ui::GetClientRect(static_cast<pb::ui::handle>(il_hrequestor), ir_buttonclientrect);
  return 0;
}

void n_cst_buttonsrv_newstyle::of_loadbuttonproperties() {
  // Without a requestor this does nothing, and the properties keep their previous values.
  if (iuo_requestor == nullptr) return;
  havefocusrect = iuo_requestor->havefocusrect;
  tooltiptype = iuo_requestor->tooltiptype;
  normaliconame = iuo_requestor->normaliconame;
  mmoveiconame = iuo_requestor->mmoveiconame;
  icosize = iuo_requestor->icosize;
  ico_align = iuo_requestor->ico_align;
  textcolor = iuo_requestor->textcolor;
  disabletextcolor = iuo_requestor->disabletextcolor;
  moveintextcolor = iuo_requestor->moveintextcolor;
}

// The search starts at the child's parent, so the child itself is never returned. A null child, or
// one with no window among its parents, raises a null-object-reference runtime error.
pb::ui::window* n_cst_buttonsrv_newstyle::of_getparentwindow(pb::ui::control* ado_child) {
  pb::ui::control* object = ado_child == nullptr ? nullptr : ado_child->parent();
  while (object != nullptr) {
    if (auto* found = dynamic_cast<pb::ui::window*>(object)) return found;
    object = object->parent();
  }
  pb::ui::raise_runtime_error(pb::ui::error_null_object_reference, "null object reference in of_getparentwindow");
  return nullptr;
}

// An empty optional counts as false. Setting ORs the bits of 11 into the style, so a default push
// button (style type 1) also becomes 11. Clearing subtracts 11 only when all of those bits are
// set.
void n_cst_buttonsrv_newstyle::of_setbuttonownerdraw(std::optional<bool> ab_odraw) {
  const auto hwnd = static_cast<pb::ui::handle>(il_hrequestor);
  const uint32_t style = pb::ui::GetWindowLongA(hwnd, gwl_style);
  if (ab_odraw.value_or(false)) {
    pb::ui::SetWindowLongA(hwnd, gwl_style, of_bitor(style, bs_ownerdraw));
    return;
  }
  if (of_bitor(style, bs_ownerdraw) == style) pb::ui::SetWindowLongA(hwnd, gwl_style, style - bs_ownerdraw);
}

uint32_t n_cst_buttonsrv_newstyle::of_bitor(uint32_t n1, uint32_t n2) { return n1 | n2; }

// The colour is read as blue*65536 + green*256 + red. For example, 16744512 gives blue 255, green
// 128 and red 64.
void n_cst_buttonsrv_newstyle::of_colortorgb(int32_t al_color, int16_t& ai_red, int16_t& ai_green,
                                             int16_t& ai_blue) {
  const int32_t blue = al_color / 65536;
  const int32_t green = (al_color - blue * 65536) / 256;
  const int32_t red = al_color - blue * 65536 - green * 256;
  ai_blue = static_cast<int16_t>(blue);
  ai_green = static_cast<int16_t>(green);
  ai_red = static_cast<int16_t>(red);
}

// The window handle is stored before the owner-draw and rectangle steps because both use it.
// Properties are loaded before of_initpaint because it needs the icon names and size. A null
// button returns false and changes nothing.
bool n_cst_buttonsrv_newstyle::of_setrequestor(u_newstyle_button* auo_requestor) {
  if (auo_requestor == nullptr) return false;
  iuo_requestor = auo_requestor;
  il_hrequestor = static_cast<int32_t>(auo_requestor->Handle());
  ii_pbversion = pb::ui::current_runtime().major_version();
  of_setbuttonownerdraw(true);
  of_loadbuttonproperties();
  of_initpaint();
  if (auo_requestor->Default() && auo_requestor->Enabled()) auo_requestor->SetFocus();
  return true;
}

void n_cst_buttonsrv_newstyle::of_initpaint() {
  // Each icon is loaded only when its name is present and not empty; otherwise the handle stays as
  // it was.
  if (normaliconame && !normaliconame->empty()) {
    il_hnormalico = static_cast<uint32_t>(of_geticonhandle(normaliconame, static_cast<int16_t>(icosize)));
  }
  if (mmoveiconame && !mmoveiconame->empty()) {
    il_hmoveico = static_cast<uint32_t>(of_geticonhandle(mmoveiconame, static_cast<int16_t>(icosize)));
  }
  // This must come after the icons are loaded, because the rectangle split depends on
  // il_hnormalico.
  of_calc_rect();
}

void n_cst_buttonsrv_newstyle::of_calc_rect() {
  pb::ui::GetClientRect(static_cast<pb::ui::handle>(il_hrequestor), ir_buttonclientrect);
  const us_rect client = ir_buttonclientrect;
  // Without a normal icon, the caption gets the whole client area and ir_icorect is left
  // untouched.
  if (il_hnormalico == 0) {
    ir_textrect = client;
    return;
  }
  // A size of 0 is stored back as 16, so later layout also sees 16.
  if (icosize == 0) icosize = 16;
  const int32_t size = icosize;
  ir_textrect = client;
  ir_icorect = client;
  // ico_align 0 puts the icon on the left, 1 on top, 2 on the right and 3 at the bottom, with a
  // one-pixel gap. For example, with align 0 and a 16-pixel icon from x 0, the icon ends at 16 and
  // the text starts at 17. Any other value leaves both rectangles equal to the client area.
  switch (ico_align) {
    case 0:
      ir_textrect.left = client.left + size + 1;
      ir_icorect.right = client.left + size;
      break;
    case 1:
      ir_textrect.top = client.top + size + 1;
      ir_icorect.bottom = client.top + size;
      break;
    case 2:
      ir_textrect.right = client.right - size - 1;
      ir_icorect.left = client.right - size;
      break;
    case 3:
      ir_textrect.bottom = client.bottom - size - 1;
      ir_icorect.top = client.bottom - size;
      break;
    default: break;
  }
}

// Icons are destroyed through the host function destroyicon, and only handles that are not 0.
void n_cst_buttonsrv_newstyle::of_clearres() {
  pb::ui::global_functions& host = pb::ui::host_functions();
  if (il_hnormalico != 0) host.call<uint32_t>("destroyicon", il_hnormalico);
  if (il_hmoveico != 0) host.call<uint32_t>("destroyicon", il_hmoveico);
}

void n_cst_buttonsrv_newstyle::of_drawfocusrect(int32_t hdc) {
  // Draws only while this button has focus and havefocusrect is set; the rectangle sits 2 pixels
  // inside the client area.
  if (pb::ui::current_runtime().focus() != iuo_requestor || !havefocusrect) return;
  us_rect focus = ir_buttonclientrect;
  gdi::InflateRect(focus, -2, -2);
  gdi::DrawFocusRect(static_cast<gdi::Handle>(hdc), focus);
}

// Maps the service state onto the shared drawing input: a captured mouse means hot, and
// ib_pushdown means pushed.
icon_and_caption_input n_cst_buttonsrv_newstyle::icon_and_caption_for(int32_t hdc) const {
  icon_and_caption_input in;
  in.hdc = static_cast<uint32_t>(hdc);
  in.button_window = static_cast<uint32_t>(il_hrequestor);
  in.text = iuo_requestor->Text;
  in.client = ir_buttonclientrect;
  in.icon_size = icosize;
  in.enabled = iuo_requestor->Enabled();
  in.hot = ib_captured;
  in.pushed = ib_pushdown;
  in.normal_icon = il_hnormalico;
  in.move_icon = il_hmoveico;
  return in;
}

void n_cst_buttonsrv_newstyle::of_drawnewstyle(int32_t) {}
