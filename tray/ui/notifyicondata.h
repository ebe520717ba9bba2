#pragma once
// The ANSI NOTIFYICONDATA record that the tray icon hands to the shell: the
// layout with the balloon fields, without the trailing GUID. 488 bytes,
// little-endian, no padding.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pb/pbstring.h"

struct notifyicondata {
  uint32_t cbsize = 0;
  uint32_t hwnd = 0;
  uint32_t uid = 0;
  uint32_t uflags = 0;
  uint32_t ucallbackmessage = 0;
  uint32_t hicon = 0;
  char sztip[128] = {};
  uint32_t dwstate = 0;
  uint32_t dwstatemask = 0;
  char szinfo[256] = {};
  uint32_t utimeoutorversion = 0;
  char szinfotitle[64] = {};
  uint32_t dwinfoflags = 0;
};

static_assert(std::endian::native == std::endian::little, "the record is little-endian");
static_assert(sizeof(notifyicondata) == 488);
static_assert(offsetof(notifyicondata, hwnd) == 4);
static_assert(offsetof(notifyicondata, uid) == 8);
static_assert(offsetof(notifyicondata, uflags) == 12);
static_assert(offsetof(notifyicondata, ucallbackmessage) == 16);
static_assert(offsetof(notifyicondata, hicon) == 20);
static_assert(offsetof(notifyicondata, sztip) == 24);
static_assert(offsetof(notifyicondata, dwstate) == 152);
static_assert(offsetof(notifyicondata, dwstatemask) == 156);
static_assert(offsetof(notifyicondata, szinfo) == 160);
static_assert(offsetof(notifyicondata, utimeoutorversion) == 416);
static_assert(offsetof(notifyicondata, szinfotitle) == 420);
static_assert(offsetof(notifyicondata, dwinfoflags) == 484);

// Stores a code page 936 text into a char field (pb::store_in_field).
template <std::size_t N>
void store_ansi_text(char (&field)[N], std::string_view text) {
  pb::store_in_field(field, N, text);
}

// The text of a char field, up to its first zero byte.
template <std::size_t N>
std::string ansi_text(const char (&field)[N]) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return std::string(field, length);
}
