#pragma once
// Frames of the price displays behind api_com.dll: one com_send per frame to
// the port that the display start-up opened with com_init.
#include <cstdint>
#include <string>

namespace api_com_display {

// One frame with the count the driver declares; true when it went out.
bool send(const std::string& frame, int32_t count);
// One frame with the frame's own length as the count.
bool send(const std::string& frame);
// As send; a failed send shows "客显数据传送错误，建议重新启动。" titled apptitle.
void send_or_report(const std::string& apptitle, const std::string& frame, int32_t count);

}  // namespace api_com_display
