// Text conversion exports: traditional Chinese and UTF-8.
#include <string>

#include "platform/pb/codec.h"
#include "utils/export_support.h"
#include "utils/qdutils.h"
#include "utils/text_file_convert.h"
#include "utils/traditional_chinese.h"

using qdutils::arg_text;
using qdutils::guarded;
using qdutils::keep_result;

// On an exception the thread's previous result comes back instead of the converted text.
QDUTILS_EXPORT const char* strjt2ft(const char* str) {
  return guarded(qdutils::current_result(),
                 [&] { return keep_result(qdutils::to_traditional(arg_text(str))); });
}

// The conversion's own success is not passed on: 0 comes back whether the file was written or not,
// and also on an exception.
QDUTILS_EXPORT int32_t filejt2ft(const char* srcfile, const char* dstfile) {
  return guarded(int32_t{0}, [&] {
    // Paths reach the file system in its own encoding, UTF-8.
    qdutils::convert_file_to_traditional(pb::cp936_to_utf8(arg_text(srcfile)),
                                         pb::cp936_to_utf8(arg_text(dstfile)));
    return int32_t{0};
  });
}

// The returned bytes are UTF-8, not code page 936 like the library's other texts; they stay valid
// until this thread's next call.
QDUTILS_EXPORT const char* StrToUTF_8(const char* str) {
  return guarded(qdutils::current_result(),
                 [&] { return keep_result(pb::cp936_to_utf8(arg_text(str))); });
}
