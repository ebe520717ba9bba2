#pragma once
// Modal message boxes. Texts are code page 936. The answer is the 1-based
// number of the button pressed (Yes/No: 1 Yes, 2 No; OK/Cancel: 1 OK, 2 Cancel).
//
// The program shows them with Qt. Where nobody could answer (no widget
// application, or Qt's offscreen platform) the box is written to stderr and
// the default button is the answer. Tests install a backend that records each
// request and answers it (see pb::scripted_message_boxes in
// platform/pb/message_box_script.h).
#include <functional>
#include <string>

namespace pb {

enum Icon { Information, StopSign, Exclamation, Question, None };
enum Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct message_box_request {
  std::string title;
  std::string text;
  Icon icon = Information;
  Buttons buttons = OK;
  int default_button = 1;
};

using message_box_backend = std::function<int(const message_box_request&)>;

// Replaces the way boxes are shown; an empty function restores the Qt boxes.
void set_message_box_backend(message_box_backend backend);

int MessageBox(const std::string& title, const std::string& text, Icon icon = Information, Buttons buttons = OK,
               int default_button = 1);

}  // namespace pb
