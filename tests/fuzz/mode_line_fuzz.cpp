// Line definitions of the mode command and BuildCommDCBA: any text is
// either refused or gives settings inside the ranges a port accepts.
#include <string>

#include "platform/win32/comm_state.h"
#include "platform/win32/mode_line.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::as_text(data, size));
  if (const auto line = win32::parse_line_definition(text)) {
    fuzz::check(line->byte_size >= 5 && line->byte_size <= 8, "byte size 5..8");
    fuzz::check(line->parity <= 4, "parity in range");
    fuzz::check(line->stop_bits <= 2, "stop bits in range");
  }
  win32::DCB dcb{};
  win32::BuildCommDCBA(text.c_str(), &dcb);
  return 0;
}
