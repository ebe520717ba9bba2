/*
 * Translates serial line settings between a Win32 DCB and termios in both directions. Speeds go
 * through one table of rate/code pairs, and the other settings map field by field. The DCB's Flags
 * word holds single-bit flags and two-bit DTR/RTS control fields. termios_to_dcb rebuilds the DCB
 * through fill_dcb from recovered line settings, then adds the software flow bits and characters
 * from termios. dcb_to_termios expects a DCB that line_accepts has passed.
 */
#include "platform/win32/termios_mapping.h"

#include <array>
#include <utility>

namespace win32 {
namespace {

// Only these rates are accepted. A speed code not in the table reads back as rate 0.
constexpr std::array<std::pair<uint32_t, speed_t>, 23> speeds{{
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000},
}};

// Linear search. On false, *out is left untouched.
bool to_speed(uint32_t baud, speed_t* out) {
  for (const auto& [rate, code] : speeds) {
    if (rate == baud) {
      *out = code;
      return true;
    }
  }
  return false;
}

uint32_t from_speed(speed_t code) {
  for (const auto& [rate, value] : speeds) {
    if (value == code) return rate;
  }
  return 0;
}

// Clears both bits of the field before storing the low two bits of value, so a value of 5 stores
// 1.
void set_flag_field(uint32_t& flags, int shift, uint32_t value) {
  flags = (flags & ~(3u << shift)) | ((value & 3u) << shift);
}

uint32_t flag_field(uint32_t flags, int shift) { return (flags >> shift) & 3u; }

}  // namespace

void fill_dcb(const line_settings& line, DCB* dcb) {
  dcb->DCBlength = sizeof(DCB);
  dcb->BaudRate = line.baud;
  dcb->ByteSize = line.byte_size;
  dcb->Parity = line.parity;
  dcb->StopBits = line.stop_bits;
  // Binary mode is always set, and the parity flag is set whenever some parity is chosen.
  uint32_t flags = dcb_flag::fBinary;
  if (line.parity != NOPARITY) flags |= dcb_flag::fParity;
  set_flag_field(flags, dcb_flag::fDtrControlShift, DTR_CONTROL_ENABLE);
  // Written before the hardware branch, which replaces this same field with handshake.
  set_flag_field(flags, dcb_flag::fRtsControlShift, RTS_CONTROL_ENABLE);
  if (line.flow_control == line_settings::flow::xon_xoff) {
    flags |= dcb_flag::fOutX | dcb_flag::fInX;
    dcb->XonChar = 0x11;
    dcb->XoffChar = 0x13;
  }
  if (line.flow_control == line_settings::flow::hardware) {
    flags |= dcb_flag::fOutxCtsFlow;
    set_flag_field(flags, dcb_flag::fRtsControlShift, RTS_CONTROL_HANDSHAKE);
  }
  dcb->Flags = flags;
}

// Flags and flow control are not checked, only speed, 5 to 8 data bits, parity up to space and
// stop bits up to two.
bool line_accepts(const DCB& dcb) {
  speed_t unused{};
  return to_speed(dcb.BaudRate, &unused) && dcb.ByteSize >= 5 && dcb.ByteSize <= 8 && dcb.Parity <= SPACEPARITY &&
         dcb.StopBits <= TWOSTOPBITS;
}

namespace {

// Any size outside 5 to 7 maps to 8 data bits.
tcflag_t size_bits(uint8_t byte_size) {
  switch (byte_size) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

uint8_t byte_size_of(tcflag_t cflag) {
  switch (cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
  }
}

void apply_parity(uint8_t parity, termios& tio) {
  // All three bits are cleared first, so a switch from mark to even does not leave CMSPAR behind.
  tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
  switch (parity) {
    case ODDPARITY: tio.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: tio.c_cflag |= PARENB; break;
    case MARKPARITY: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case SPACEPARITY: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
}

uint8_t parity_of(tcflag_t cflag) {
  if ((cflag & PARENB) == 0) return NOPARITY;
  const bool odd = (cflag & PARODD) != 0;
  if ((cflag & CMSPAR) != 0) return odd ? MARKPARITY : SPACEPARITY;
  return odd ? ODDPARITY : EVENPARITY;
}

}  // namespace

void dcb_to_termios(const DCB& dcb, termios& tio) {
  speed_t speed{};
  to_speed(dcb.BaudRate, &speed);
  ::cfsetospeed(&tio, speed);
  ::cfsetispeed(&tio, speed);
  // CLOCAL makes the line ignore modem status lines, and CREAD enables the receiver.
  tio.c_cflag = (tio.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | size_bits(dcb.ByteSize) | CLOCAL | CREAD;
  apply_parity(dcb.Parity, tio);
  // One and a half stop bits are what the UART sends for two with 5 data bits.
  if (dcb.StopBits == ONESTOPBIT) {
    tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
  } else {
    tio.c_cflag |= CSTOPB;
  }
  // Either the CTS flag or RTS handshaking turns on CRTSCTS, which covers both directions.
  const bool hardware = (dcb.Flags & dcb_flag::fOutxCtsFlow) != 0 ||
                        flag_field(dcb.Flags, dcb_flag::fRtsControlShift) == RTS_CONTROL_HANDSHAKE;
  if (hardware) {
    tio.c_cflag |= CRTSCTS;
  } else {
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
  }
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if ((dcb.Flags & dcb_flag::fOutX) != 0) tio.c_iflag |= IXON;
  if ((dcb.Flags & dcb_flag::fInX) != 0) tio.c_iflag |= IXOFF;
  // A zero character leaves the port's current start or stop character in place.
  if (dcb.XonChar != 0) tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
  if (dcb.XoffChar != 0) tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
  tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
}

void termios_to_dcb(const termios& tio, DCB* dcb) {
  line_settings line;
  line.baud = from_speed(::cfgetospeed(&tio));
  line.byte_size = byte_size_of(tio.c_cflag);
  line.parity = parity_of(tio.c_cflag);
  // Two stop bits with 5 data bits read back as one and a half, the reverse of the mapping in
  // dcb_to_termios.
  line.stop_bits = (tio.c_cflag & CSTOPB) == 0 ? ONESTOPBIT : (line.byte_size == 5 ? ONE5STOPBITS : TWOSTOPBITS);
  if ((tio.c_cflag & CRTSCTS) != 0) line.flow_control = line_settings::flow::hardware;
  *dcb = DCB{};
  fill_dcb(line, dcb);
  if ((tio.c_iflag & IXON) != 0) dcb->Flags |= dcb_flag::fOutX;
  if ((tio.c_iflag & IXOFF) != 0) dcb->Flags |= dcb_flag::fInX;
  dcb->XonChar = static_cast<char>(tio.c_cc[VSTART]);
  dcb->XoffChar = static_cast<char>(tio.c_cc[VSTOP]);
}

}  // namespace win32
