/*
 * Reads the first ATA disk's serial number by opening the first device node that exists and asking
 * for its IDENTIFY DEVICE data. It tries the kernel's HDIO_GET_IDENTITY copy first and, when that
 * fails, a SCSI generic ATA pass-through. The two paths differ in byte order: the kernel's copy is
 * used as it is, while the raw pass-through data goes through serial_from_identify, which swaps
 * each word's bytes. Any failure yields empty text.
 */
#include "utils/ide_serial.h"

#include <fcntl.h>
#include <linux/hdreg.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace qdutils {
namespace {

constexpr std::size_t kSerialOffset = 20;
constexpr std::size_t kSerialLength = 20;
constexpr const char* kDiskCandidates[] = {"/dev/sda", "/dev/hda"};

// Cuts at the first zero byte; without one, find gives npos and the whole range is kept.
std::string up_to_zero(const char* bytes, std::size_t size) {
  std::string text(bytes, size);
  return text.substr(0, text.find('\0'));
}

// The kernel's identify copy already holds the serial in reading order.
std::optional<std::string> serial_by_hdio(int fd) {
  uint8_t identify[kIdentifySize] = {};
  if (::ioctl(fd, HDIO_GET_IDENTITY, identify) != 0) return std::nullopt;
  return up_to_zero(reinterpret_cast<const char*>(identify + kSerialOffset), kSerialLength);
}

// ATA PASS-THROUGH (16) carrying IDENTIFY DEVICE (0xEC), PIO data in.
std::optional<std::string> serial_by_sg_io(int fd) {
  uint8_t identify[kIdentifySize] = {};
  uint8_t cdb[16] = {0x85, 4 << 1, 0x0E, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xA0, 0xEC, 0};
  uint8_t sense[32] = {};
  sg_io_hdr_t io{};
  io.interface_id = 'S';
  io.dxfer_direction = SG_DXFER_FROM_DEV;
  io.cmd_len = sizeof cdb;
  io.cmdp = cdb;
  io.dxferp = identify;
  io.dxfer_len = sizeof identify;
  io.sbp = sense;
  io.mx_sb_len = sizeof sense;
  // SG_IO time-outs are in milliseconds, so this is five seconds.
  io.timeout = 5000;
  if (::ioctl(fd, SG_IO, &io) != 0) return std::nullopt;
  // A completed ioctl can still report a device or driver error in info; only a clean status is
  // read as a serial.
  if ((io.info & SG_INFO_OK_MASK) != SG_INFO_OK) return std::nullopt;
  return serial_from_identify(identify);
}

std::optional<std::string> serial_of(const char* device) {
  int fd = ::open(device, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> serial = serial_by_hdio(fd);
  // The descriptor is closed on both paths before the result is returned.
  if (!serial) serial = serial_by_sg_io(fd);
  ::close(fd);
  return serial;
}

}  // namespace

std::string serial_from_identify(const uint8_t (&identify)[kIdentifySize]) {
  char serial[kSerialLength];
  // Worked pair: for i = 0, serial[0] takes identify[21] and serial[1] takes identify[20]; ten
  // words give the 20 characters.
  for (std::size_t i = 0; i < kSerialLength; i += 2) {
    serial[i] = static_cast<char>(identify[kSerialOffset + i + 1]);
    serial[i + 1] = static_cast<char>(identify[kSerialOffset + i]);
  }
  return up_to_zero(serial, kSerialLength);
}

std::string first_ata_disk_serial() {
  for (const char* device : kDiskCandidates) {
    if (::access(device, F_OK) != 0) continue;
    // The first candidate that exists decides the result; a later one is not tried even when
    // reading the first fails.
    return serial_of(device).value_or(std::string());
  }
  return std::string();
}

}  // namespace qdutils
