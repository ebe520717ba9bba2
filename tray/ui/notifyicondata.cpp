/*
 * Zero-fills the field, then copies at most size - 1 bytes, cut on a whole character, so a zero
 * byte always ends the text. Size 0 writes nothing.
 */
#include "tray/ui/notifyicondata.h"

#include <cstring>

#include "platform/pb/pbstring.h"

void store_ansi_text(char* field, std::size_t size, std::string_view text) {
  if (size == 0) return;
  const std::size_t length = pb::fitting_length(text, size - 1);
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), length);
}
