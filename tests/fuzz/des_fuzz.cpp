// DES texts: any hexadecimal or cipher text decodes without harm, and a
// text without zero bytes comes back from its own encoding.
#include <string>

#include "tests/fuzz/fuzz_input.h"
#include "utils/des_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split(fuzz::as_text(data, size), '\x01', 2);
  const std::string& key = parts[0];
  const std::string& text = parts[1];
  qdutils::DesDecodeHex(text, key);
  qdutils::DesDecodeText(text, key);
  const qdutils::DesResult encoded = qdutils::DesEncodeHex(text, key);
  if (encoded.ok() && text.find('\0') == std::string::npos) {
    const qdutils::DesResult decoded = qdutils::DesDecodeHex(encoded.text, key);
    fuzz::check(decoded.ok() && decoded.text == text, "hex round trip");
  }
  return 0;
}
