#pragma once
// The entries of the device libraries as the program binds them by name. The
// libraries in this folder are our own stand-ins; a site may drop in another
// library of the same file name with the same entries. A boolean result is a
// nonzero 32-bit value.
#include <cstdint>

extern "C" {

// libapi_com.so: a serial port kept open between calls.
using com_init_entry = int32_t(int16_t com, int16_t baud);
using com_send_entry = int32_t(const char* buf, int32_t lens);
using com_rest_entry = int32_t();

// libportset.so: a serial port kept open between calls.
using COM_Open_entry = int16_t(int16_t port);
using COM_Clear_entry = int16_t();
using COM_Sends_entry = int16_t(const char* str);

// libadrawerdll.so: mainboard cash drawers, types 1 to 4.
using initmbdrawer_entry = void(int16_t itype);
using openmbdrawer_entry = void(int16_t itype);

// librunwait.so: runs a command line and waits for it.
using RunWait_entry = uint16_t(const char* command, uint16_t style);

// libh2p.so: rewrites str (strlen(str) + 1 bytes) with its pinyin.
using getpy_entry = void(char* str, int16_t sel);

// libXOVPYM.so (entry "__hz2py"): the pinyin initials of szfhz into szfpy,
// at most ibuflen bytes and a terminating zero.
using hz2py_entry = void(const char* szfhz, char* szfpy, int16_t ibuflen);
}
