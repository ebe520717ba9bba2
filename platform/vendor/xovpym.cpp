// Stand-in for XOVPYM.dll: __hz2py writes the pinyin code (initials, upper
// case) of its input into a buffer of ibuflen bytes plus the terminating zero.
#include <algorithm>
#include <string>

#include "platform/vendor/pinyin.h"
#include "platform/vendor/vendor_entries.h"

extern "C" void xovpym_hz2py(const char* szfhz, char* szfpy, int16_t ibuflen) __asm__("__hz2py");

extern "C" void xovpym_hz2py(const char* szfhz, char* szfpy, int16_t ibuflen) {
  if (szfhz == nullptr || szfpy == nullptr || ibuflen < 0) return;
  const std::string code = vendor::pinyin_initials(szfhz);
  const std::size_t n = std::min(code.size(), static_cast<std::size_t>(ibuflen));
  code.copy(szfpy, n);
  szfpy[n] = '\0';
}
