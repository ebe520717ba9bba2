#pragma once
// The ASCII control bytes of the display protocols, by their control names.
namespace control_bytes {

inline constexpr char kSOH = 0x01;
inline constexpr char kSTX = 0x02;
inline constexpr char kEOT = 0x04;
inline constexpr char kLF = 0x0A;
inline constexpr char kFF = 0x0C;
inline constexpr char kCR = 0x0D;
inline constexpr char kSO = 0x0E;
inline constexpr char kDLE = 0x10;
inline constexpr char kDC1 = 0x11;
inline constexpr char kDC2 = 0x12;
inline constexpr char kDC4 = 0x14;
inline constexpr char kNAK = 0x15;
inline constexpr char kSYN = 0x16;
inline constexpr char kETB = 0x17;
inline constexpr char kCAN = 0x18;
inline constexpr char kESC = 0x1B;
inline constexpr char kUS = 0x1F;

}  // namespace control_bytes
