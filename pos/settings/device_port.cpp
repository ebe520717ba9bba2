/*
 * Recognises the eight device port names and writes bytes to an opened port one at a time through
 * gefunc. Callers first open the port with open_for_writing, then write with write_each_byte, and
 * close the handle themselves.
 */
#include "pos/settings/device_port.h"

#include <algorithm>
#include <array>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "pos/n_func.h"

namespace device_port {
namespace {

constexpr std::array<std::string_view, 6> kSerialPorts{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6"};
constexpr std::array<std::string_view, 2> kParallelPorts{"LPT1", "LPT2"};

constexpr int32_t kNoSharing = 0;
constexpr int32_t kNone = 0;
// The handle value that createfilea returns when the port cannot be opened.
constexpr int32_t kInvalidHandle = -1;

}  // namespace

bool is_serial(std::string_view name) { return std::ranges::find(kSerialPorts, name) != kSerialPorts.end(); }

bool is_parallel(std::string_view name) {
  return std::ranges::find(kParallelPorts, name) != kParallelPorts.end();
}

std::optional<int32_t> open_for_writing(const std::string& port) {
  // Without the external library no port can be opened, and callers get nothing back.
  if (gefunc == nullptr) return std::nullopt;
  std::string name = port;
  const int32_t handle =
      gefunc->createfilea(name, kGenericWrite, kNoSharing, kNone, kOpenExisting, kFileAttributeNormal, kNone);
  if (handle == kInvalidHandle) return std::nullopt;
  return handle;
}

void write_each_byte(n_func& func, int32_t handle, std::string_view bytes, int32_t pause) {
  // One zero-initialised overlapped structure is reused for every byte written.
  retail_s_overlapped overlapped{};
  for (char byte : bytes) {
    std::string one(1, byte);
    uint32_t written = 0;
    // The result of the write and the written count are not checked, so a failed byte is followed
    // by the next one.
    gefunc->writefile(static_cast<uint32_t>(handle), one, 1, written, overlapped);
    if (pause != 0) func.of_delay(pause);
  }
}

}  // namespace device_port
