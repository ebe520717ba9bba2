#pragma once
// The direct port write of the customer displays: the port check on
// gs_custdisp, an exclusive open, whole-frame or byte-wise writes with the
// driver's pauses, and one close. A driver reads as its frames and pauses:
//
//   display_port::direct_write out(display_port::com1_to_6(gs_custdisp),
//                                  display_port::kFileFlagOverlapped);
//   if (!out.is_open()) return;  // not in the port list, or not opened
//   out.write(frame);
//   of_delay(100);
//   out.write(lamp);
//   // closed when `out` goes out of scope (or by out.close())
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class n_func;

namespace display_port {

// Open flags of the display drivers.
inline constexpr int32_t kFileFlagOverlapped = 0x40000000;
inline constexpr int32_t kFileAttributeNormal = 0x80;

// Port checks. Each upper-cases the name (Latin letters only) and gives the
// name to open when it is in the driver's list, nothing otherwise. Blanks are
// not removed, except by the trimmed variant.
std::optional<std::string> com1_to_6(const std::optional<std::string>& custdisp);
// Upper-cased, then leading and trailing blanks removed.
std::optional<std::string> com1_to_6_trimmed(const std::optional<std::string>& custdisp);
std::optional<std::string> com1_to_8(const std::optional<std::string>& custdisp);
// COM1 to COM6, LPT1 and LPT2 (the port writer's list).
std::optional<std::string> com_or_lpt(const std::optional<std::string>& custdisp);

// One open of a display port, closed once: by close() or at the end of scope.
class direct_write {
 public:
  // Opens `port` (a port check's result) for writing, shared with no one,
  // with the given flags; nothing is opened when the check gave no port.
  direct_write(const std::optional<std::string>& port, int32_t flags);
  ~direct_write();
  direct_write(const direct_write&) = delete;
  direct_write& operator=(const direct_write&) = delete;

  bool is_open() const { return handle_.has_value(); }
  // Whole-frame write of a piece: its bytes up to the first zero byte (a
  // piece never carries a zero). An empty piece is still handed to the port
  // as a write of 0 bytes unless skip_empty is set. True when the write
  // succeeded; false (and nothing written) when the port is not open.
  bool write(std::string_view piece, bool skip_empty = false);
  // Whole-frame write of exactly these bytes, zero bytes included.
  bool write_bytes(std::string_view bytes);
  // Byte-wise write: the piece's bytes (up to its first zero byte) one per
  // write, each followed by `pause` of the class's waits (&n_func::of_delay
  // or &n_func::pos_f_delay) with `ms` milliseconds.
  void write_each_byte(n_func& func, void (n_func::*pause)(int32_t), int32_t ms, std::string_view piece);
  // Closes the port now; later writes do nothing.
  void close();

 private:
  std::optional<int32_t> handle_;
};

}  // namespace display_port
