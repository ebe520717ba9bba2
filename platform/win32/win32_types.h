/*
 * Gives the port layer the Win32 constants and record layouts under their Win32 names, with the
 * same numbers and byte images, so values can be handed to and read from the driver calls
 * unchanged. The flag words are plain integers that callers combine with bitwise OR. Records with
 * a size check are pinned by static_assert, so a layout change fails the build instead of shifting
 * fields.
 */
#pragma once
// Win32 values and record images that the port layer speaks in.
#include <cstddef>
#include <cstdint>

namespace win32 {

using HANDLE = int32_t;
// The all-ones value of the signed HANDLE, which the open calls give back on failure.
inline constexpr HANDLE INVALID_HANDLE_VALUE = -1;

// GENERIC_WRITE and FILE_FLAG_OVERLAPPED share the value 0x40000000, but one goes in the access
// argument and the other in the flags argument, so they never meet in one word.
inline constexpr uint32_t GENERIC_WRITE = 0x40000000;
inline constexpr uint32_t GENERIC_READ = 0x80000000;
inline constexpr uint32_t OPEN_EXISTING = 3;
inline constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr uint32_t FILE_FLAG_OVERLAPPED = 0x40000000;

inline constexpr uint32_t TH32CS_SNAPPROCESS = 2;

// The four purge bits are distinct and can be ORed; clearing both queues and aborting both sides
// is 0x000F.
inline constexpr uint32_t PURGE_TXABORT = 0x0001;
inline constexpr uint32_t PURGE_RXABORT = 0x0002;
inline constexpr uint32_t PURGE_TXCLEAR = 0x0004;
inline constexpr uint32_t PURGE_RXCLEAR = 0x0008;

// Error numbers reported by GetLastError.
inline constexpr uint32_t ERROR_SUCCESS = 0;
inline constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr uint32_t ERROR_PATH_NOT_FOUND = 3;
inline constexpr uint32_t ERROR_ACCESS_DENIED = 5;
inline constexpr uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr uint32_t ERROR_NO_MORE_FILES = 18;
inline constexpr uint32_t ERROR_WRITE_FAULT = 29;
inline constexpr uint32_t ERROR_GEN_FAILURE = 31;
inline constexpr uint32_t ERROR_SHARING_VIOLATION = 32;
inline constexpr uint32_t ERROR_BAD_LENGTH = 24;
inline constexpr uint32_t ERROR_NOT_SUPPORTED = 50;
inline constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr uint32_t ERROR_BUFFER_OVERFLOW = 111;
inline constexpr uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr uint32_t ERROR_ALREADY_EXISTS = 183;
inline constexpr uint32_t ERROR_PROC_NOT_FOUND = 127;
inline constexpr uint32_t ERROR_MOD_NOT_FOUND = 126;
inline constexpr uint32_t ERROR_TIMEOUT = 1460;
inline constexpr uint32_t ERROR_PRIVILEGE_NOT_HELD = 1314;

// The 28-byte Win32 DCB. The fourteen flags share one 32-bit word.
struct DCB {
  // Holds the record's own size, 28.
  uint32_t DCBlength = 0;
  uint32_t BaudRate = 0;
  // Packs the dcb_flag bits; DTR and RTS control are 2-bit fields, so RTS_CONTROL_HANDSHAKE goes
  // in as 2 << fRtsControlShift = 0x2000 and DTR_CONTROL_ENABLE as 1 << 4 = 0x10.
  uint32_t Flags = 0;
  uint16_t wReserved = 0;
  uint16_t XonLim = 0;
  uint16_t XoffLim = 0;
  uint8_t ByteSize = 0;
  uint8_t Parity = 0;
  uint8_t StopBits = 0;
  char XonChar = 0;
  char XoffChar = 0;
  char ErrorChar = 0;
  char EofChar = 0;
  char EvtChar = 0;
  uint16_t wReserved1 = 0;
};
// Three 32-bit words (12 bytes) and three 16-bit words put ByteSize at 18; eight single bytes and
// the last 16-bit word reach 28, a multiple of 4, so there is no tail padding.
static_assert(sizeof(DCB) == 28);
static_assert(offsetof(DCB, ByteSize) == 18);

// Bits of DCB::Flags.
namespace dcb_flag {
inline constexpr uint32_t fBinary = 1u << 0;
inline constexpr uint32_t fParity = 1u << 1;
inline constexpr uint32_t fOutxCtsFlow = 1u << 2;
inline constexpr uint32_t fOutxDsrFlow = 1u << 3;
// A shift, not a mask: the field is read as (Flags >> 4) & 3.
inline constexpr int fDtrControlShift = 4;  // 2 bits
inline constexpr uint32_t fDsrSensitivity = 1u << 6;
inline constexpr uint32_t fTXContinueOnXoff = 1u << 7;
inline constexpr uint32_t fOutX = 1u << 8;
inline constexpr uint32_t fInX = 1u << 9;
inline constexpr uint32_t fErrorChar = 1u << 10;
inline constexpr uint32_t fNull = 1u << 11;
inline constexpr int fRtsControlShift = 12;  // 2 bits
inline constexpr uint32_t fAbortOnError = 1u << 14;
}  // namespace dcb_flag

inline constexpr uint32_t DTR_CONTROL_ENABLE = 1;
inline constexpr uint32_t RTS_CONTROL_ENABLE = 1;
inline constexpr uint32_t RTS_CONTROL_HANDSHAKE = 2;

inline constexpr uint8_t NOPARITY = 0;
inline constexpr uint8_t ODDPARITY = 1;
inline constexpr uint8_t EVENPARITY = 2;
inline constexpr uint8_t MARKPARITY = 3;
inline constexpr uint8_t SPACEPARITY = 4;

// These are codes, not counts: ONESTOPBIT is 0, and TWOSTOPBITS is 2.
inline constexpr uint8_t ONESTOPBIT = 0;
inline constexpr uint8_t ONE5STOPBITS = 1;
inline constexpr uint8_t TWOSTOPBITS = 2;

// The Win32 PROCESSENTRY32 record (296 bytes).
struct PROCESSENTRY32 {
  // Holds the record's own size, 296.
  uint32_t dwSize = 0;
  uint32_t cntUsage = 0;
  uint32_t th32ProcessID = 0;
  uint32_t th32DefaultHeapID = 0;
  uint32_t th32ModuleID = 0;
  uint32_t cntThreads = 0;
  uint32_t th32ParentProcessID = 0;
  int32_t pcPriClassBase = 0;
  uint32_t dwFlags = 0;
  // Nine 32-bit fields take 36 bytes; with these 260 chars that gives the asserted 296.
  char szExeFile[260] = {};
};
static_assert(sizeof(PROCESSENTRY32) == 296);

// Eight 16-bit fields, 16 bytes, with no padding between them.
struct SYSTEMTIME {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;
  uint16_t wDayOfWeek = 0;
  uint16_t wDay = 0;
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;
};

}  // namespace win32
