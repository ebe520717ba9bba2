// DES text encryption exports.
#include "utils/des_text.h"
#include "utils/export_support.h"
#include "utils/qdutils.h"

using qdutils::arg_text;
using qdutils::guarded;
using qdutils::keep_result;

namespace {

// A failed call leaves the result buffer as it was and hands back the
// error text itself, which lives outside the buffer.
const char* result_or_error(const qdutils::DesResult& r) {
  return r.ok() ? keep_result(r.text) : r.error.data();
}

}  // namespace

QDUTILS_EXPORT const char* EncryStrEx(const char* str, const char* key) {
  return guarded(qdutils::current_result(), [&] {
    return result_or_error(qdutils::DesEncodeText(arg_text(str), arg_text(key)));
  });
}

QDUTILS_EXPORT const char* EncryStrHexEx(const char* str, const char* key) {
  return guarded(qdutils::current_result(), [&] {
    return result_or_error(qdutils::DesEncodeHex(arg_text(str), arg_text(key)));
  });
}

QDUTILS_EXPORT const char* DESryStrEx(const char* str, const char* key) {
  return guarded(qdutils::current_result(),
                 [&] { return keep_result(qdutils::DesDecodeText(arg_text(str), arg_text(key))); });
}

QDUTILS_EXPORT const char* DESryStrHexEx(const char* str, const char* key) {
  return guarded(qdutils::current_result(), [&] {
    return result_or_error(qdutils::DesDecodeHex(arg_text(str), arg_text(key)));
  });
}
