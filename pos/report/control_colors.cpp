#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <string>

#include "platform/pb/pbstring.h"
#include "pos/n_func.h"

// One background colour for a window or user object, its label-like
// controls and the data windows on it. The colour is gs_backcolor, set by
// the screens: a colour 0x00BBGGRR written as a decimal number. When it is
// empty or no such number, nothing is changed.

namespace {

using pb::ui::object_type;

// Digits only (leading zeros allowed), at most 0x00FFFFFF.
std::optional<int32_t> configured_color(const std::string& text) {
  uint32_t color = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, color);
  if (error != std::errc() || stop != end || color > 0x00FFFFFF) return std::nullopt;
  return static_cast<int32_t>(color);
}

bool label_like(object_type type) {
  return type == object_type::checkbox || type == object_type::statictext || type == object_type::radiobutton ||
         type == object_type::groupbox;
}

// Calls visit for each control of Control[], from the first to the last
// present when the walk starts.
template <class Visit>
void walk_controls(pb::ui::window& parent, Visit visit) {
  const size_t upper_bound = parent.controls().size();
  for (size_t i = 0; i < upper_bound && i < parent.controls().size(); ++i) visit(*parent.controls()[i]);
}

pb::ui::user_object* as_user_object(pb::ui::control& c) {
  if (c.TypeOf() != object_type::userobject) return nullptr;
  return dynamic_cast<pb::ui::user_object*>(&c);
}

void set_datawindow_color(pb::ui::control& c, int32_t color) {
  if (c.TypeOf() != object_type::datawindow) return;
  auto* dw = dynamic_cast<pb::ui::datawindow*>(&c);
  if (dw != nullptr) dw->Modify("DataWindow.Color = '" + pb::String(color) + "'");
}

}  // namespace

int16_t n_func::uf_setcolor(pb::ui::window& aw_parent) {
  const std::optional<int32_t> ll_color = configured_color(gs_backcolor);
  if (!ll_color) return 1;
  if (aw_parent.ClassName() != "w_main") aw_parent.set_back_color(*ll_color);
  walk_controls(aw_parent, [&](pb::ui::control& c) {
    if (label_like(c.TypeOf())) {
      c.set_back_color(*ll_color);
    } else if (pb::ui::user_object* uo = as_user_object(c)) {
      uf_setcolor(*uo);
    }
  });
  return 1;
}

int16_t n_func::uf_setcolor(pb::ui::user_object& au_parent) {
  const std::optional<int32_t> ll_color = configured_color(gs_backcolor);
  if (!ll_color) return 1;
  au_parent.set_back_color(*ll_color);
  walk_controls(au_parent, [&](pb::ui::control& c) {
    if (c.TypeOf() == object_type::statictext) c.set_back_color(*ll_color);
  });
  return 1;
}

int16_t n_func::uf_setcolor(pb::ui::user_object& au_parent, const std::string& /*parms*/) {
  const std::optional<int32_t> ll_color = configured_color(gs_backcolor);
  if (!ll_color) return 1;
  au_parent.set_back_color(*ll_color);
  walk_controls(au_parent, [&](pb::ui::control& c) {
    if (label_like(c.TypeOf())) c.set_back_color(*ll_color);
  });
  return 1;
}

int16_t n_func::uf_set_dwcolor(pb::ui::window& aw_parent) {
  const std::optional<int32_t> ll_color = configured_color(gs_backcolor);
  if (!ll_color) return 1;
  walk_controls(aw_parent, [&](pb::ui::control& c) {
    if (pb::ui::user_object* uo = as_user_object(c)) {
      uf_set_dwcolor(*uo);
      return;
    }
    set_datawindow_color(c, *ll_color);
  });
  return 1;
}

int16_t n_func::uf_set_dwcolor(pb::ui::user_object& au_parent) {
  const std::optional<int32_t> ll_color = configured_color(gs_backcolor);
  if (!ll_color) return 1;
  walk_controls(au_parent, [&](pb::ui::control& c) { set_datawindow_color(c, *ll_color); });
  return 1;
}
