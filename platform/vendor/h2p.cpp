// Stand-in for h2p.dll: getpy rewrites its buffer with the text's pinyin. The
// buffer is the text's own length plus its zero, so a long result is cut.
// Every selector gives the full pinyin text.
#include <cstring>
#include <string>

#include "platform/vendor/pinyin.h"
#include "platform/vendor/vendor_entries.h"

extern "C" void getpy(char* str, int16_t /*sel*/) {
  if (str == nullptr) return;
  const std::size_t capacity = std::strlen(str) + 1;
  const std::string input(str);
  vendor::copy_bounded(vendor::pinyin_pieces(input), str, capacity);
}
