/*
 * MessageBox copies the installed backend under a mutex and calls it, or falls back to a Qt
 * dialog. The dialog maps the button set to labelled buttons with roles and the icon to Qt's icon,
 * marks the default, and returns the 1-based index of the pressed button. Without a usable screen
 * it prints the title and text, converted from code page 936, to stderr and returns the default
 * button.
 */
#include "platform/pb/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/pb/codec.h"

namespace pb {
namespace {

std::mutex g_backend_mutex;
message_box_backend g_backend;

struct button_spec {
  const char* text;
  QMessageBox::ButtonRole role;
};

// OK, and any value not listed, falls through to the single accept button.
std::vector<button_spec> buttons_of(Buttons buttons) {
  switch (buttons) {
    case OKCancel:
      return {{"确定", QMessageBox::AcceptRole}, {"取消", QMessageBox::RejectRole}};
    case YesNo:
      return {{"是(&Y)", QMessageBox::YesRole}, {"否(&N)", QMessageBox::NoRole}};
    case YesNoCancel:
      return {{"是(&Y)", QMessageBox::YesRole}, {"否(&N)", QMessageBox::NoRole}, {"取消", QMessageBox::RejectRole}};
    case RetryCancel:
      return {{"重试(&R)", QMessageBox::AcceptRole}, {"取消", QMessageBox::RejectRole}};
    case AbortRetryIgnore:
      return {{"中止(&A)", QMessageBox::RejectRole},
              {"重试(&R)", QMessageBox::AcceptRole},
              {"忽略(&I)", QMessageBox::AcceptRole}};
    case OK:
      break;
  }
  return {{"确定", QMessageBox::AcceptRole}};
}

QMessageBox::Icon qt_icon(Icon icon) {
  switch (icon) {
    case Information: return QMessageBox::Information;
    case StopSign: return QMessageBox::Critical;
    case Exclamation: return QMessageBox::Warning;
    case Question: return QMessageBox::Question;
    case None: break;
  }
  return QMessageBox::NoIcon;
}

// True when a box could be seen and answered: a widget application on a
// platform with a screen.
bool can_ask_user() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

int show_with_qt(const message_box_request& request) {
  if (!can_ask_user()) {
    // Nobody could answer: report on the terminal and take the default.
    std::fprintf(stderr, "%s: %s\n", cp936_to_utf8(request.title).c_str(), cp936_to_utf8(request.text).c_str());
    return request.default_button;
  }
  QMessageBox box(qt_icon(request.icon), to_qstring(request.title), to_qstring(request.text));
  std::vector<QPushButton*> pushed;
  for (const auto& spec : buttons_of(request.buttons)) pushed.push_back(box.addButton(to_qstring(spec.text), spec.role));
  // default_button is 1-based; 0 becomes -1, which wraps to SIZE_MAX and fails the bounds check,
  // so no default is set.
  auto default_index = static_cast<size_t>(request.default_button - 1);
  if (default_index < pushed.size()) box.setDefaultButton(pushed[default_index]);
  // With one button, Escape or closing the box presses it, so clickedButton still matches.
  if (pushed.size() == 1) box.setEscapeButton(pushed.front());
  box.exec();
  for (size_t i = 0; i < pushed.size(); ++i) {
    if (box.clickedButton() == pushed[i]) return static_cast<int>(i) + 1;
  }
  // No listed button matched, so the default button is the answer.
  return request.default_button;
}

}  // namespace

void set_message_box_backend(message_box_backend backend) {
  std::lock_guard lock(g_backend_mutex);
  g_backend = std::move(backend);
}

int MessageBox(const std::string& title, const std::string& text, Icon icon, Buttons buttons, int default_button) {
  message_box_request request{title, text, icon, buttons, default_button};
  message_box_backend backend;
  {
    std::lock_guard lock(g_backend_mutex);
    // The backend is copied and then called outside the lock, so a backend that replaces the
    // backend or shows another box does not deadlock.
    backend = g_backend;
  }
  return backend ? backend(request) : show_with_qt(request);
}

}  // namespace pb
