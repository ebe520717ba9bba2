#pragma once
// Records handed to the Win32 and device-library entries of nvo_external_func.
// Each field has the width and signedness of its declared type word:
// long int32_t, ulong uint32_t, integer int16_t, uint uint16_t, char one byte.
#include <cstddef>
#include <cstdint>
#include <string>

// Image of the Win32 OVERLAPPED record; callers pass it with every field 0.
struct retail_s_overlapped {
  int32_t internal = 0;
  int32_t internalhigh = 0;
  int32_t offset = 0;
  int32_t offsethigh = 0;
  int32_t hevent = 0;
};
static_assert(sizeof(retail_s_overlapped) == 20);

// Serial-line settings named after the members of the Win32 DCB, one field per
// flag. The port functions exchange only the first 28 bytes of this record
// (dcblength .. fdtrcontrol), which carry the Win32 DCB byte for byte: the
// packed flag word lies in fbinary, and wReserved .. wReserved1 (byte size,
// parity and stop bits among them) lie in fparity .. fdtrcontrol. The named
// fields from fdsrsensitivity on are never read or written by the port
// functions, so a change of bytesize, parity or stopbits does not reach the
// port while a change of baudrate does.
struct retail_s_dcb {
  uint32_t dcblength = 0;
  uint32_t baudrate = 0;
  uint32_t fbinary = 0;
  uint32_t fparity = 0;
  uint32_t foutxctsflow = 0;
  uint32_t foutxdsrflow = 0;
  uint32_t fdtrcontrol = 0;
  uint32_t fdsrsensitivity = 0;
  uint32_t ftxcontinueonxoff = 0;
  uint32_t foutx = 0;
  uint32_t finx = 0;
  uint32_t ferrorchar = 0;
  uint32_t fnull = 0;
  uint32_t frtscontrol = 0;
  uint32_t fabortonerror = 0;
  uint32_t fdummy2 = 0;
  uint16_t wreserved = 0;
  uint16_t xonlim = 0;
  uint16_t xofflim = 0;
  int16_t bytesize = 0;
  int16_t parity = 0;
  int16_t stopbits = 0;
  char xonchar = 0;
  char xoffchar = 0;
  char errorchar = 0;
  char eofchar = 0;
  char evtchar = 0;
  uint16_t wreserved1 = 0;
};
// The part of the record that the port functions see.
inline constexpr std::size_t retail_s_dcb_port_image_size = 28;
static_assert(offsetof(retail_s_dcb, fdsrsensitivity) == retail_s_dcb_port_image_size);
static_assert(offsetof(retail_s_dcb, bytesize) == 70);
static_assert(offsetof(retail_s_dcb, wreserved1) == 82);
static_assert(sizeof(retail_s_dcb) == 84);

// Image of the Win32 PROCESSENTRY32 record; structsize must be 296.
struct s_process {
  uint32_t structsize = 0;
  uint32_t usage = 0;
  uint32_t processid = 0;
  uint32_t defaultheapid = 0;
  uint32_t moduleid = 0;
  uint32_t threads = 0;
  uint32_t parentprocessid = 0;
  uint32_t classbase = 0;
  uint32_t flags = 0;
  char filename[260] = {};
};
static_assert(offsetof(s_process, filename) == 36);
static_assert(sizeof(s_process) == 296);

struct us_rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
static_assert(sizeof(us_rect) == 16);

struct us_point {
  int32_t x = 0;
  int32_t y = 0;
};
static_assert(sizeof(us_point) == 8);

// A POINT read as unsigned coordinates.
struct pointapi {
  uint32_t x = 0;
  uint32_t y = 0;
};
static_assert(sizeof(pointapi) == 8);

struct s_systemtime {
  uint16_t wyear = 0;
  uint16_t wmonth = 0;
  uint16_t wdayofweek = 0;
  uint16_t wday = 0;
  uint16_t whour = 0;
  uint16_t wminute = 0;
  uint16_t wsecond = 0;
  uint16_t wmilliseconds = 0;
};
static_assert(sizeof(s_systemtime) == 16);

// An empty security descriptor asks for the default security.
struct s_security_attributes {
  uint32_t nlength = 0;
  std::string lpsecuritydescriptor;
  bool binherithandle = false;
};

struct s_filetime {
  int32_t dwlowdatetime = 0;
  int32_t dwhighdatetime = 0;
};
static_assert(sizeof(s_filetime) == 8);
