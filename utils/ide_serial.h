#pragma once
// The serial number of the machine's first ATA disk, from its IDENTIFY
// DEVICE data.
#include <cstdint>
#include <string>

namespace qdutils {

inline constexpr std::size_t kIdentifySize = 512;

// The 20 serial-number bytes (identify bytes 20 to 39) of raw identify data
// as the drive sends it: each 16-bit word holds its first character in its
// high byte, so the two bytes of every word are swapped. Filler blanks are
// kept; a zero byte ends the text early.
std::string serial_from_identify(const uint8_t (&identify)[kIdentifySize]);

// "" when there is no such disk or no right to read it.
std::string first_ata_disk_serial();

}  // namespace qdutils
