// Code page 936 conversions and the traditional-Chinese text conversion: any
// bytes convert without harm, and what came from UTF-8 survives a round trip.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/pb/codec.h"
#include "tests/fuzz/fuzz_input.h"
#include "utils/text_file_convert.h"
#include "utils/traditional_chinese.h"

namespace {

void convert_as_file(const std::string& text) {
  static const std::string src = "/tmp/xov_fuzz_codec_" + std::to_string(::getpid()) + ".txt";
  static const std::string dst = src + ".out";
  {
    std::ofstream out(src, std::ios::binary | std::ios::trunc);
    out << text;
  }
  qdutils::convert_file_to_traditional(src, dst);
  std::remove(src.c_str());
  std::remove(dst.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(fuzz::as_text(data, size));
  pb::cp936_to_utf8(bytes);
  qdutils::to_traditional(bytes);
  const std::string cp936 = pb::utf8_to_cp936(bytes);
  fuzz::check(pb::utf8_to_cp936(pb::cp936_to_utf8(cp936)) == cp936, "code page 936 round trip");
  if (size < 4096) convert_as_file(bytes);
  return 0;
}
