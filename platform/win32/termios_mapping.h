#pragma once
// How a Win32 DCB maps onto termios and back (speed, data bits, parity, stop
// bits, flow control). Output is always raw and the line ignores carrier.
#include <termios.h>

#include "platform/win32/mode_line.h"
#include "platform/win32/win32_types.h"

namespace win32 {

// A DCB as BuildCommDCBA fills it for these line settings.
void fill_dcb(const line_settings& line, DCB* dcb);
// Whether the line can take the DCB's speed, data bits, parity and stop bits.
bool line_accepts(const DCB& dcb);

// The DCB must hold values the line accepts.
void dcb_to_termios(const DCB& dcb, termios& tio);
void termios_to_dcb(const termios& tio, DCB* dcb);

}  // namespace win32
