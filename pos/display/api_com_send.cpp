/*
 * Every frame goes through the global gefunc driver, so with no driver each send is false.
 * send_or_report then shows its error box, and a failure is reported without being retried.
 */
#include "pos/display/api_com_send.h"

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/messagebox.h"

namespace api_com_display {

bool send(const std::string& frame, int32_t count) { return gefunc != nullptr && gefunc->com_send(frame, count); }

bool send(const std::string& frame) { return send(frame, static_cast<int32_t>(frame.size())); }

void send_or_report(const std::string& apptitle, const std::string& frame, int32_t count) {
  if (!send(frame, count)) pb::MessageBox(apptitle, "客显数据传送错误，建议重新启动。");
}

}  // namespace api_com_display
