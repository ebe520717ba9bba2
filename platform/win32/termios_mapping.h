#pragma once
// How a Win32 DCB maps onto termios and back (speed, data bits, parity, stop
// bits, flow control). Output is always raw and the line ignores carrier.
#include <termios.h>

#include "platform/win32/win32_types.h"

namespace win32 {

// The DCB must hold values the line can take (see SetCommState).
void dcb_to_termios(const DCB& dcb, termios& tio);
void termios_to_dcb(const termios& tio, DCB* dcb);

}  // namespace win32
