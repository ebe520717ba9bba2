#include "platform/pb/codec.h"

#include <QString>
#include <unicode/ucnv.h>

#include <memory>

namespace pb {
namespace {

struct converter_closer {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using converter_ptr = std::unique_ptr<UConverter, converter_closer>;

converter_ptr open_converter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  converter_ptr conv(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  return conv;
}

// One converter per thread: ICU converters keep state and are not shareable.
UConverter* gbk() {
  thread_local converter_ptr conv = open_converter("windows-936");
  return conv.get();
}

UConverter* utf8() {
  thread_local converter_ptr conv = open_converter("UTF-8");
  return conv.get();
}

// Converts through the thread's own converters (reset first), so that no
// converter is opened per call. Four bytes per input byte always suffice.
std::string convert(UConverter* to, UConverter* from, std::string_view text) {
  if (text.empty() || to == nullptr || from == nullptr) return std::string();
  std::string out(text.size() * 4 + 16, '\0');
  char* target = out.data();
  const char* source = text.data();
  UErrorCode status = U_ZERO_ERROR;
  ucnv_convertEx(to, from, &target, out.data() + out.size(), &source, text.data() + text.size(), nullptr, nullptr,
                 nullptr, nullptr, true, true, &status);
  if (U_FAILURE(status)) return std::string();
  out.resize(static_cast<size_t>(target - out.data()));
  return out;
}

}  // namespace

std::string cp936_to_utf8(std::string_view cp936) { return convert(utf8(), gbk(), cp936); }

std::string utf8_to_cp936(std::string_view text) { return convert(gbk(), utf8(), text); }

QString to_qstring(std::string_view cp936) {
  std::string u = cp936_to_utf8(cp936);
  return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

std::string from_qstring(const QString& text) {
  QByteArray u = text.toUtf8();
  return utf8_to_cp936(std::string_view(u.constData(), static_cast<size_t>(u.size())));
}

}  // namespace pb
