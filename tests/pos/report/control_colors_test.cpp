// Control colours and the last editable column: which controls of a window
// and its user objects take gs_backcolor under each overload, the DataWindow
// colour of the data windows, the colour reaching the widgets on screen, and
// the last editable column of data windows loaded from source text.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/pbui/check_box.h"
#include "platform/pbui/control_widget.h"
#include "platform/pbui/datawindow.h"
#include "platform/pbui/layout_units.h"
#include "platform/pbui/plain_controls.h"
#include "platform/pbui/runtime.h"
#include "platform/pbui/static_text.h"
#include "platform/pbui/user_object.h"
#include "pos/n_func.h"
#include "tests/tray/ui/qt_app.h"

namespace {

using namespace pb::ui;

// Every registered control gets this colour first, so any change made by the code under test
// shows.
constexpr int32_t untouched = 0x00123456;
// The value the tests expect after gs_backcolor "255".
constexpr int32_t red = 255;

// A window with one control of each kind, a data window, and a user object
// holding label-like controls, a data window and a nested user object.
class screen {
 public:
  // Controls are placed at 20 by 20 pixels. The window owns them, and named only points into them.
  explicit screen(const std::string& window_class) : w(std::make_unique<window>(window_class)) {
    w->set_initial_size(pixels_to_units_x(400), pixels_to_units_y(300));
    add("window", *w);
    place<static_text>(*w, "st");
    place<check_box>(*w, "cb");
    place<radio_button>(*w, "rb");
    place<group_box>(*w, "gb");
    place<single_line_edit>(*w, "sle");
    place<edit_mask>(*w, "em");
    place<tree_view>(*w, "tv");
    place<datawindow>(*w, "dw");
    user_object& outer = place<user_object>(*w, "outer");
    place<static_text>(outer, "outer.st");
    place<check_box>(outer, "outer.cb");
    place<radio_button>(outer, "outer.rb");
    place<group_box>(outer, "outer.gb");
    place<datawindow>(outer, "outer.dw");
    user_object& inner = place<user_object>(outer, "inner");
    place<static_text>(inner, "inner.st");
    place<datawindow>(inner, "inner.dw");
  }

  window& top() { return *w; }
  // outer was placed as a user_object, so this cast matches the stored control.
  user_object& outer() { return static_cast<user_object&>(*named.at("outer")); }
  // Throws std::out_of_range for a name that was never registered.
  control& operator[](const std::string& name) { return *named.at(name); }

  // Names of the controls whose BackColor changed, and of the data windows
  // whose DataWindow.Color changed.
  std::set<std::string> coloured_backgrounds() const {
    std::set<std::string> out;
    for (const auto& [name, c] : named) {
      if (c->BackColor != untouched) out.insert(name);
    }
    return out;
  }
  std::set<std::string> coloured_datawindows() const {
    std::set<std::string> out;
    for (const auto& [name, c] : named) {
      auto* dw = dynamic_cast<datawindow*>(c);
      // A data window counts as coloured once Describe no longer returns this starting string.
      if (dw != nullptr && dw->Describe("datawindow.color") != "1073741824") out.insert(name);
    }
    return out;
  }

 private:
  // Resets the colour to the sentinel and records a non-owning pointer under the given name.
  void add(const std::string& name, control& c) {
    c.BackColor = untouched;
    named[name] = &c;
  }
  template <class T>
  T& place(window& parent, const std::string& name) {
    T& placed = parent.place(std::make_unique<T>(), 0, 0, pixels_to_units_x(20), pixels_to_units_y(20));
    add(name, placed);
    return placed;
  }

  // Owns the window and, through it, every control that named points at, so lookups are valid only
  // while the screen lives.
  std::unique_ptr<window> w;
  std::map<std::string, control*> named;
};

class ControlColors : public ::testing::Test {
 protected:
  // The runtime is reset on both sides so that no state passes from one test to the next.
  void SetUp() override { current_runtime().reset(); }
  void TearDown() override { current_runtime().reset(); }
  n_func f;
};

TEST_F(ControlColors, EachOverloadColoursItsKindsOfControls) {
  using call = std::function<int16_t(n_func&, screen&)>;
  const call setcolor_window = [](n_func& f, screen& s) { return f.uf_setcolor(s.top()); };
  const call setcolor_object = [](n_func& f, screen& s) { return f.uf_setcolor(s.outer()); };
  const call setcolor_parms = [](n_func& f, screen& s) { return f.uf_setcolor(s.outer(), "anything"); };
  const call dwcolor_window = [](n_func& f, screen& s) { return f.uf_set_dwcolor(s.top()); };
  const call dwcolor_object = [](n_func& f, screen& s) { return f.uf_set_dwcolor(s.outer()); };
  // Label-like controls directly on the window, plus the user object and its own static text.
  // Edits, tree views, data windows and the inner object are not included.
  const std::set<std::string> window_labels = {"st", "cb", "rb", "gb", "outer", "outer.st"};
  struct colour_case {
    const char* label;
    const char* window_class;
    const char* backcolor;
    call run;
    std::set<std::string> backgrounds;
    std::set<std::string> datawindows;
  };
  std::set<std::string> with_window = window_labels;
  with_window.insert("window");
  // The window itself is coloured unless its class is w_main, in any case. Only the parms overload
  // reaches the user object's check box, radio button and group box. Data windows in nested user
  // objects are left alone. Empty, non-numeric, negative, above 16777215 and decimal colours
  // change nothing, while leading zeros are accepted.
  const colour_case cases[] = {
      {"window overload", "w_sales", "255", setcolor_window, with_window, {}},
      {"window overload on w_main", "w_main", "255", setcolor_window, window_labels, {}},
      {"window overload on w_main named in capitals", "W_Main", "255", setcolor_window, window_labels, {}},
      {"user-object overload", "w_sales", "255", setcolor_object, {"outer", "outer.st"}, {}},
      {"user-object overload with parms", "w_sales", "255", setcolor_parms,
       {"outer", "outer.st", "outer.cb", "outer.rb", "outer.gb"}, {}},
      {"data windows of the window", "w_sales", "255", dwcolor_window, {}, {"dw", "outer.dw"}},
      {"data windows of the user object", "w_sales", "255", dwcolor_object, {}, {"outer.dw"}},
      {"empty colour", "w_sales", "", setcolor_window, {}, {}},
      {"colour no number", "w_sales", "red", setcolor_window, {}, {}},
      {"colour negative", "w_sales", "-1", dwcolor_window, {}, {}},
      {"colour above 0x00FFFFFF", "w_sales", "16777216", setcolor_parms, {}, {}},
      {"colour with a point", "w_sales", "255.0", dwcolor_object, {}, {}},
      {"colour with leading zeros", "w_sales", "0000000255", setcolor_window, with_window, {}},
  };
  for (const colour_case& c : cases) {
    screen s(c.window_class);
    f.gs_backcolor = c.backcolor;
    // Every overload returns 1, even when the colour is rejected.
    EXPECT_EQ(c.run(f, s), 1) << c.label;
    EXPECT_EQ(s.coloured_backgrounds(), c.backgrounds) << c.label;
    EXPECT_EQ(s.coloured_datawindows(), c.datawindows) << c.label;
    // Each changed control must hold exactly the parsed colour.
    for (const std::string& name : c.backgrounds) EXPECT_EQ(s[name].BackColor, red) << c.label << " " << name;
  }
}

TEST_F(ControlColors, DataWindowsGetTheColourStatement) {
  screen s("w_sales");
  std::vector<pb::report_call> calls;
  auto& dw = static_cast<datawindow&>(s["dw"]);
  dw.report()->set_call_recorder([&calls](const pb::report_call& c) { calls.push_back(c); });
  f.gs_backcolor = "15780518";
  f.uf_set_dwcolor(s.top());
  // Exactly one Modify call, with the colour quoted.
  EXPECT_EQ(calls, (std::vector<pb::report_call>{{"Modify", "DataWindow.Color = '15780518'", ""}}));
  EXPECT_EQ(dw.Describe("DataWindow.Color"), "15780518");
}

// The widgets that show the controls repaint in the new colour.
TEST_F(ControlColors, TheColourReachesTheWidgetsOnScreen) {
  qt_app();
  screen s("w_sales");
  auto& label = static_cast<static_text&>(s["st"]);
  // An empty text keeps the pixel at (5, 5) on the background.
  label.Text = "";
  s.top().Move(0, 0);
  std::unique_ptr<control_widget> shown = show_window(s.top());
  std::map<const control*, control_widget*> widgets;
  // Widgets are found by the control they show, so each control's widget can be grabbed after
  // recolouring.
  for (control_widget* w : shown->findChildren<control_widget*>()) widgets[&w->shown()] = w;
  ASSERT_TRUE(widgets.contains(&label));
  ASSERT_TRUE(widgets.contains(&s["dw"]));
  // Painted once in the old colour, then repainted in the new one.
  EXPECT_NE(widgets[&label]->grab().toImage().pixelColor(5, 5), QColor(0, 0, 255));
  EXPECT_NE(widgets[&s["dw"]]->grab().toImage().pixelColor(5, 5), QColor(0, 0, 255));
  f.gs_backcolor = "16711680";  // blue, 0x00BBGGRR
  f.uf_setcolor(s.top());
  f.uf_set_dwcolor(s.top());
  const QImage label_pixels = widgets[&label]->grab().toImage();
  const QImage dw_pixels = widgets[&s["dw"]]->grab().toImage();
  EXPECT_EQ(label_pixels.pixelColor(5, 5), QColor(0, 0, 255));
  EXPECT_EQ(dw_pixels.pixelColor(5, 5), QColor(0, 0, 255));
}

TEST_F(ControlColors, LastEditableColumn) {
  struct column_case {
    const char* label;
    const char* columns;  // column(...) forms after a table of a, b, c
    const char* last;
  };
  // The column chosen is the one with the highest tabsequence among those not protected and not
  // hidden. It stays editable when protect or visible is written as an expression with "~t". On a
  // tie the first column wins, a non-numeric tabsequence counts as no tab stop, and a column
  // without a column(...) form is skipped. With no tab stop at all the result is empty.
  const column_case cases[] = {
      {"tab sequences 10 30 20", "column(id=1 tabsequence=10) column(id=2 tabsequence=30) column(id=3 tabsequence=20)",
       "b"},
      {"second protected",
       "column(id=1 tabsequence=10) column(id=2 tabsequence=30 protect=\"1\") column(id=3 tabsequence=20)", "c"},
      {"second hidden",
       "column(id=1 tabsequence=10) column(id=2 tabsequence=30 visible=\"0\") column(id=3 tabsequence=20)", "c"},
      {"protect and visible as expressions",
       "column(id=1 tabsequence=10) column(id=2 tabsequence=30 protect=\"1~tif(b>0,1,0)\" "
       "visible=\"0~tif(b>0,1,0)\") column(id=3 tabsequence=20)",
       "b"},
      {"equal tab sequences keep the first",
       "column(id=1 tabsequence=10) column(id=2 tabsequence=30) column(id=3 tabsequence=30)", "b"},
      {"all 0", "column(id=1 tabsequence=0) column(id=2 tabsequence=0) column(id=3)", ""},
      {"tab sequences no numbers",
       "column(id=1 tabsequence=abc) column(id=2 tabsequence=\"!\") column(id=3 tabsequence=5)", "c"},
      {"a column without object", "column(id=1 tabsequence=10) column(id=3 tabsequence=5)", "a"},
  };
  for (const column_case& c : cases) {
    // A new data window per case, so no columns carry over from an earlier source.
    datawindow dw;
    std::string error;
    const std::string source =
        std::string("table(column=(type=char(10) name=a) column=(type=char(10) name=b) column=(type=char(10) name=c))") +
        c.columns;
    // Create returns 1 on success and fills error otherwise, which is printed with the label.
    ASSERT_EQ(dw.Create(source, error), 1) << c.label << ": " << error;
    EXPECT_EQ(f.uf_getlastcol(dw), c.last) << c.label;
  }
  datawindow empty;
  // A data window with no source has no columns, so the result is empty.
  EXPECT_EQ(f.uf_getlastcol(empty), "");
}

}  // namespace
