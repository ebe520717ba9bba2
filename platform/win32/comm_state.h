#pragma once
// BuildCommDCBA / GetCommState / SetCommState over termios.
#include <cstdint>

#include "platform/win32/win32_types.h"

namespace win32 {

// Fills the DCB from a mode definition such as "9600,o,8,1" (optionally with
// "COMn:" in front and ",x" or ",p" for XON/XOFF or hardware flow control),
// or "baud=9600 parity=o data=8 stop=1". False on a malformed definition.
bool BuildCommDCBA(const char* definition, DCB* dcb);
// Reads the port's speed, data bits, parity, stop bits and flow control.
bool GetCommState(HANDLE handle, DCB* dcb);
// Applies speed, data bits, parity, stop bits and flow control (CLOCAL on,
// hardware flow control only when the DCB asks for it). False for values the
// line cannot take.
bool SetCommState(HANDLE handle, const DCB* dcb);

}  // namespace win32
